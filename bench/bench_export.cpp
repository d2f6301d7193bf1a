// quendral-tool export on an 8000 x 8000 8-bit picture, run as a user runs
// it, against writing the same number of bytes from memory to a file in
// the same folder; and the tool's peak memory against the picture's size
// plus 64 MB.
//
// The export writes through a temporary file that is synced to disk before
// it replaces the target, so that no half-written file is ever left; the
// reference writes its bytes the same way, and the plain write without the
// sync is printed beside it. Tool runs and reference writes take turns, so
// that both meet the same load of a shared disk. The peak memory is taken
// from runs before this process allocates anything large: a spawned
// child's peak counts its parent's.
#include "support/BenchSupport.h"
#include "support/ChildRun.h"
#include "support/ThermalPicture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kSide = 8000;
constexpr double kPictureBytes = double(kSide) * kSide;
constexpr double kAllowance = 64.0 * 1024 * 1024;

constexpr int kTurns = 5;

// The plain way: a buffer already in memory written to a file as safely
// as the export writes (synced, then renamed over the target); nothing
// when the write failed.
std::optional<double> DurableWriteSeconds(const QString &path, const QByteArray &buffer)
{
    QFile::remove(path);
    QElapsedTimer timer;
    timer.start();
    const bool written = Bench::WriteDurably(path, buffer);
    const double seconds = timer.nsecsElapsed() / 1e9;
    QFile::remove(path);
    if (!written)
        return std::nullopt;
    return seconds;
}

// The same bytes written without the sync.
double UnsyncedWriteSeconds(const QString &path, const QByteArray &buffer)
{
    QFile::remove(path);
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(buffer);
    const double seconds = timer.nsecsElapsed() / 1e9;
    QFile::remove(path);
    return seconds;
}

struct ExportRun
{
    double seconds = 0;
    long long peak = 0;
    qint64 bytes = 0;   // 0 when the export failed
};

ExportRun RunExport(const QString &folder, const QString &output)
{
    const QString out = QDir(folder).filePath(output);
    QFile::remove(out);
    const Bench::ChildRun run =
        Bench::RunChild(Bench::ToolPath(), {QStringLiteral("export"), QDir(folder).filePath(QStringLiteral("big.bmp")),
                                            QStringLiteral("--mask"), QDir(folder).filePath(QStringLiteral("big.tm")),
                                            QStringLiteral("-o"), out});
    ExportRun result;
    if (run.exitCode != 0) {
        std::fprintf(stderr, "quendral-tool export to %s failed\n", qPrintable(output));
        return result;
    }
    result.seconds = run.seconds;
    result.peak = run.peakResidentBytes;
    result.bytes = QFileInfo(out).size();
    QFile::remove(out);
    return result;
}

struct Format
{
    const char *name;
    const char *output;
    double target;
    qint64 bytes = 0;
};

} // namespace

int main()
{
    // In the current folder, where the benchmarks run: the same disk as
    // the reference files.
    QTemporaryDir folder(QDir::current().filePath(QStringLiteral("bench-export-XXXXXX")));
    if (!folder.isValid() || !Bench::WriteThermalPicture(folder.filePath(QStringLiteral("big.bmp")), kSide, kSide)
        || !Bench::WriteFullMask(folder.filePath(QStringLiteral("big.tm")))) {
        std::fprintf(stderr, "cannot write the benchmark's picture\n");
        return 1;
    }
    std::vector<Format> formats{{"export-npy", "out.npy", 1.5}, {"export-tiff", "out.tif", 1.5},
                                {"export-csv", "out.csv", 2}};
    long long peak = 0;
    for (Format &format : formats) {
        const ExportRun run = RunExport(folder.path(), QString::fromLatin1(format.output));
        if (run.bytes == 0)
            return 1;
        format.bytes = run.bytes;
        peak = std::max(peak, run.peak);
    }
    const QString referencePath = folder.filePath(QStringLiteral("reference"));
    for (const Format &format : formats) {
        const QByteArray buffer(format.bytes, 'x');
        double tool = 1e30, reference = 1e30, unsynced = 1e30;
        for (int turn = 0; turn < kTurns; ++turn) {
            tool = std::min(tool, RunExport(folder.path(), QString::fromLatin1(format.output)).seconds);
            const std::optional<double> durable = DurableWriteSeconds(referencePath, buffer);
            if (!durable) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(referencePath));
                return 1;
            }
            reference = std::min(reference, *durable);
            unsynced = std::min(unsynced, UnsyncedWriteSeconds(referencePath, buffer));
        }
        Bench::Report(QString::fromLatin1(format.name), tool / reference, format.target,
                      QStringLiteral("durable-write"),
                      QStringLiteral("seconds=%1 reference=%2 bytes=%3 ratio_to_unsynced_write=%4")
                          .arg(tool, 0, 'f', 3)
                          .arg(reference, 0, 'f', 3)
                          .arg(format.bytes)
                          .arg(tool / unsynced, 0, 'f', 2));
    }
    Bench::Report(QStringLiteral("export-memory"), double(peak) / (kPictureBytes + kAllowance), 1.1,
                  QStringLiteral("picture-plus-64mb"),
                  QStringLiteral("peak_mb=%1").arg(double(peak) / (1024 * 1024), 0, 'f', 1));
    return 0;
}
