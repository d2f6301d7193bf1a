#pragma once

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <functional>
#include <utility>

// Timing helpers for the benchmarks: each figure is a ratio against a
// reference measured in the same run.
namespace Bench {

// Best (shortest) time in seconds of `repeats` runs of the function.
double BestSeconds(const std::function<void()> &run, int repeats);

// Best times in seconds of the two functions, run in `repeats` turns (first,
// second, first, ...) so that both meet the same load of the machine.
std::pair<double, double> BestInTurns(const std::function<void()> &first, const std::function<void()> &second,
                                      int repeats);

// Medians of runs taken in pairs (first, second, first, ...), each run
// timing itself and giving its seconds, NaN when it failed; `ratio` is the
// median of the pairs' first / second, so that each ratio compares two
// runs that met the same load of a shared machine.
struct PairedTimes
{
    double first = 0;
    double second = 0;
    double ratio = 0;
    double lowestRatio = 0;
    double highestRatio = 0;
    bool ok = false;   // no run failed
};
PairedTimes MediansInTurns(const std::function<double()> &first, const std::function<double()> &second, int pairs);

// Writes the bytes through QSaveFile: a new file, synced to disk, renamed
// over `path` only when every byte was written. The plain way of saving
// with the care of a save. False when the write or the commit failed.
[[nodiscard]] bool WriteDurably(const QString &path, const QByteArray &bytes);

// Peak resident memory of this process so far, in bytes.
long long PeakResidentBytes();
// Current resident memory of this process, in bytes.
long long CurrentResidentBytes();

// A target for a ratio that is shown but not judged.
constexpr double kNoTarget = 0;

// Prints "BENCH <name> ratio=<r> target=<t> ref=<reference>" and, when
// given, extra text. `reference` names in one word what the ratio is
// measured against; kNoTarget prints "target=none".
void Report(const QString &name, double ratio, double target, const QString &reference,
            const QString &extra = QString());
// The same with "peer-ratio=<p>" after the reference: another
// implementation of the same work against the same reference.
void Report(const QString &name, double ratio, double target, const QString &reference, double peerRatio,
            const QString &extra = QString());

// The program started without its event loop (offscreen unless a platform
// is chosen), for benchmarks that need its windows; destroyed at the end.
class RunningProgram
{
public:
    RunningProgram(int &argc, char **argv);
    ~RunningProgram();

private:
    QApplication m_app;
};

} // namespace Bench
