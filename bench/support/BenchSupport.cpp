/*
 * Times callables with a monotonic clock and prints the results as one-line BENCH ratios, with
 * helpers for saving files, reading this process's memory and starting the windowed program.
 * BestInTurns builds on BestSeconds with single runs, while MediansInTurns leaves the timing to
 * its callables and reduces their figures through Median. Both Report overloads end in PrintLine,
 * and both memory readings come from StatusField. No state is shared between calls, apart from the
 * platform variable set before the application starts.
 */
#include "support/BenchSupport.h"

#include "app/Startup.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace Bench {

double BestSeconds(const std::function<void()> &run, int repeats)
{
    // With no repeats this starting value is returned unchanged.
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

std::pair<double, double> BestInTurns(const std::function<void()> &first, const std::function<void()> &second,
                                      int repeats)
{
    double bestFirst = std::numeric_limits<double>::max();
    double bestSecond = std::numeric_limits<double>::max();
    for (int i = 0; i < repeats; ++i) {
        bestFirst = std::min(bestFirst, BestSeconds(first, 1));
        bestSecond = std::min(bestSecond, BestSeconds(second, 1));
    }
    return {bestFirst, bestSecond};
}

// Takes a copy, so sorting leaves the caller's pairs in order. An even count averages the middle
// two: 1, 2, 4, 9 gives 3.
static double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

PairedTimes MediansInTurns(const std::function<double()> &first, const std::function<double()> &second, int pairs)
{
    std::vector<double> firsts, seconds, ratios;
    PairedTimes times;
    times.ok = true;
    for (int i = 0; i < pairs; ++i) {
        const double a = first();
        const double b = second();
        // One NaN clears the flag for good, yet the remaining pairs still run.
        times.ok = times.ok && !std::isnan(a) && !std::isnan(b);
        firsts.push_back(a);
        seconds.push_back(b);
        ratios.push_back(a / b);
    }
    times.first = Median(firsts);
    times.second = Median(seconds);
    // This is not first divided by second: pairs 2/1, 3/3 and 8/2 give ratios 2, 1, 4 and so 2,
    // while the medians 3 and 2 would give 1.5.
    times.ratio = Median(ratios);
    // Needs at least one pair, as an empty list has no element to read.
    times.lowestRatio = *std::min_element(ratios.begin(), ratios.end());
    times.highestRatio = *std::max_element(ratios.begin(), ratios.end());
    return times;
}

bool WriteDurably(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // A failed step skips commit, and QSaveFile then leaves any earlier file at the path
    // untouched.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

static long long StatusField(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wanted(field);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(wanted)) {
            const QByteArray value = line.mid(wanted.size()).trimmed();
            // The kernel counts in kB: "2048 kB" becomes 2097152 bytes.
            return value.split(' ').first().toLongLong() * 1024;
        }
    }
    return 0;
}

long long PeakResidentBytes()
{
    return StatusField("VmHWM:");
}

long long CurrentResidentBytes()
{
    return StatusField("VmRSS:");
}

static void PrintLine(const QString &name, double ratio, double target, const QString &reference,
                      const std::optional<double> &peerRatio, const QString &extra)
{
    QString line = QStringLiteral("BENCH %1 ratio=%2 target=%3 ref=%4")
                       .arg(name)
                       .arg(ratio, 0, 'f', 3)
                       .arg(target == kNoTarget ? QStringLiteral("none") : QString::number(target, 'g', 3))
                       .arg(reference);
    if (peerRatio)
        line += QStringLiteral(" peer-ratio=%1").arg(*peerRatio, 0, 'f', 3);
    if (!extra.isEmpty())
        line += u' ' + extra;
    std::printf("%s\n", qPrintable(line));
    // Shows the line at once even when output goes to a pipe.
    std::fflush(stdout);
}

void Report(const QString &name, double ratio, double target, const QString &reference, const QString &extra)
{
    PrintLine(name, ratio, target, reference, std::nullopt, extra);
}

void Report(const QString &name, double ratio, double target, const QString &reference, double peerRatio,
            const QString &extra)
{
    PrintLine(name, ratio, target, reference, peerRatio, extra);
}

// Returns the same reference so that it can run inside the initialiser, before QApplication reads
// the variable; QApplication keeps referring to argc.
static int &OffscreenUnlessChosen(int &argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

RunningProgram::RunningProgram(int &argc, char **argv)
    : m_app(OffscreenUnlessChosen(argc), argv)
{
    PrepareApplication(m_app);
    CreateMainWindows();
    QApplication::processEvents();
}

RunningProgram::~RunningProgram()
{
    // Runs before m_app is destroyed, since widgets must not outlive their application.
    DestroyMainWindows();
}

} // namespace Bench
