// quendral-tool import of an 8000 x 8000 float32 temperature matrix, run
// as a user runs it, from .npy, .tif and as text:
//   import-npy, import-tiff  against writing the bitmap's and the table's
//                            bytes from memory through QSaveFile, as safely
//                            as the import writes (synced, then renamed)
//   import-csv               against a plain std::strtod loop over the same
//                            text in memory that does nothing else
//   import-memory            the tool's peak memory over all three runs
//                            against the float matrix plus 64 MB (the
//                            files are written by a child process, since a
//                            spawned tool's peak counts its parent's)
// Tool runs and reference runs take turns, so that both meet the same load
// of a shared machine; the best of each counts.
#include "formats/NpyRowWriter.h"
#include "formats/TiffFloatWriter.h"
#include "model/Failure.h"
#include "support/BenchSupport.h"
#include "support/ChildRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSide = 8000;
constexpr double kMatrixBytes = double(kSide) * kSide * 4;
constexpr double kAllowance = 64.0 * 1024 * 1024;
constexpr qint64 kBitmapBytes = 1078 + qint64(kSide) * kSide;
constexpr qint64 kTableBytes = 256 * 12;

// A warm spot over a gradient with a little noise, one pixel in 997 without
// a temperature.
std::vector<float> ThermalMatrix()
{
    std::vector<float> values(size_t(kSide) * kSide);
    unsigned noise = 12345;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            noise = noise * 1103515245u + 12345u;
            const double dx = (x - 5200) / 900.0, dy = (y - 3100) / 700.0;
            const size_t i = size_t(y) * kSide + x;
            values[i] = i % 997 == 0 ? NAN
                                     : float(18.0 + 6.0 * y / kSide + 22.0 * std::exp(-(dx * dx + dy * dy))
                                             + (noise >> 16) % 100 / 400.0);
        }
    }
    return values;
}

// The layouts of the tool's own .npy and TIFF, written by its writers.
bool WriteNpy(const QString &path, const std::vector<float> &values)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray header = NpyFloatHeader(kSide, kSide);
    const qint64 bytes = qint64(values.size() * sizeof(float));
    return file.write(header) == header.size()
           && file.write(reinterpret_cast<const char *>(values.data()), bytes) == bytes;
}

bool WriteTiff(const QString &path, const std::vector<float> &values)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    try {
        TiffFloatWriter writer(file, kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            std::memcpy(writer.nextRow(), values.data() + size_t(y) * kSide, size_t(kSide) * sizeof(float));
            writer.rowDone();
        }
        writer.finish();
    } catch (const Failure &) {
        return false;
    }
    return file.flush();
}

// Two decimals, comma-separated, an empty cell where there is no temperature.
QByteArray CsvText(const std::vector<float> &values)
{
    QByteArray text;
    text.reserve(qsizetype(values.size()) * 7);
    char cell[32];
    for (size_t i = 0; i < values.size(); ++i) {
        if (!std::isnan(values[i])) {
            const std::to_chars_result end = std::to_chars(cell, cell + sizeof cell, values[i], std::chars_format::fixed, 2);
            text.append(cell, end.ptr - cell);
        }
        text.append((i + 1) % kSide == 0 ? '\n' : ',');
    }
    return text;
}

// The matrix in each format, written by a child process: a spawned
// tool's peak memory counts the peak of the process that spawns it, which
// therefore never holds the matrix itself.
bool WriteMatricesInChild(const QDir &dir)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const std::vector<float> values = ThermalMatrix();
        const QByteArray text = CsvText(values);
        QFile csv(dir.filePath(QStringLiteral("m.csv")));
        const bool written = WriteNpy(dir.filePath(QStringLiteral("m.npy")), values)
                             && WriteTiff(dir.filePath(QStringLiteral("m.tif")), values)
                             && csv.open(QIODevice::WriteOnly) && csv.write(text) == text.size() && csv.flush();
        _exit(written ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct ImportRun
{
    double seconds = 0;
    long long peak = 0;
    bool ok = false;
};

// Runs the tool with its summary sent to /dev/null, where the figures'
// lines do not go.
Bench::ChildRun RunQuietly(const QStringList &arguments)
{
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    const Bench::ChildRun run = Bench::RunChild(Bench::ToolPath(), arguments);
    dup2(saved, STDOUT_FILENO);
    close(null);
    close(saved);
    return run;
}

ImportRun RunImport(const QString &folder, const QString &input)
{
    const QDir dir(folder);
    QFile::remove(dir.filePath(QStringLiteral("out.bmp")));
    QFile::remove(dir.filePath(QStringLiteral("out.tm")));
    const Bench::ChildRun run =
        RunQuietly({QStringLiteral("import"), dir.filePath(input), QStringLiteral("-o"),
                                            dir.filePath(QStringLiteral("out.bmp")), QStringLiteral("--mask"),
                                            dir.filePath(QStringLiteral("out.tm"))});
    ImportRun result;
    result.ok = run.exitCode == 0 && QFile(dir.filePath(QStringLiteral("out.bmp"))).size() == kBitmapBytes;
    if (!result.ok)
        std::fprintf(stderr, "quendral-tool import %s failed\n", qPrintable(input));
    result.seconds = run.seconds;
    result.peak = run.peakResidentBytes;
    return result;
}

// The plain way to put the import's two files on disk: their bytes, already
// in memory, written through QSaveFile; nothing when a write failed.
std::optional<double> SaveFromMemorySeconds(const QString &folder, const QByteArray &bitmap, const QByteArray &table)
{
    const QDir dir(folder);
    QElapsedTimer timer;
    timer.start();
    bool written = true;
    for (const auto &[name, bytes] : {std::pair{QStringLiteral("ref.bmp"), &bitmap}, std::pair{QStringLiteral("ref.tm"), &table}})
        written = Bench::WriteDurably(dir.filePath(name), *bytes) && written;
    const double seconds = timer.nsecsElapsed() / 1e9;
    QFile::remove(dir.filePath(QStringLiteral("ref.bmp")));
    QFile::remove(dir.filePath(QStringLiteral("ref.tm")));
    if (!written)
        return std::nullopt;
    return seconds;
}

// std::strtod over every number of the text and nothing else.
double StrtodSeconds(const QByteArray &text)
{
    QElapsedTimer timer;
    timer.start();
    const char *p = text.constData();
    const char *const end = p + text.size();
    double sum = 0;
    while (p < end) {
        char *next = nullptr;
        const double value = std::strtod(p, &next);
        if (next == p) {
            ++p;   // an empty cell's separator
            continue;
        }
        sum += value;
        p = next + 1;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (sum == 0.5)
        std::printf("%g\n", sum);
    return seconds;
}

} // namespace

int main()
{
    QTemporaryDir folder(QDir::current().filePath(QStringLiteral("bench-import-XXXXXX")));
    const QDir dir(folder.path());
    if (!folder.isValid() || !WriteMatricesInChild(dir)) {
        std::fprintf(stderr, "cannot write the benchmark's matrices\n");
        return 1;
    }
    struct Format
    {
        const char *name;
        const char *input;
        double target;
        int turns;
    };
    const Format formats[] = {{"import-npy", "m.npy", 1.5, 4}, {"import-tiff", "m.tif", 1.5, 4}, {"import-csv", "m.csv", 1.0, 3}};
    // The peak of each format's first run, before this process holds the
    // reference's buffers: a spawned child's peak counts its parent's.
    long long peak = 0;
    for (const Format &format : formats) {
        const ImportRun run = RunImport(folder.path(), QString::fromLatin1(format.input));
        if (!run.ok)
            return 1;
        peak = std::max(peak, run.peak);
    }
    QFile csv(dir.filePath(QStringLiteral("m.csv")));
    const QByteArray text = csv.open(QIODevice::ReadOnly) ? csv.readAll() : QByteArray();
    const QByteArray bitmap(kBitmapBytes, 'x');
    const QByteArray table(kTableBytes, 'x');
    int status = 0;
    for (const Format &format : formats) {
        const bool fromText = QByteArray(format.input).endsWith(".csv");
        double tool = 1e30, reference = 1e30;
        for (int turn = 0; turn < format.turns; ++turn) {
            const ImportRun run = RunImport(folder.path(), QString::fromLatin1(format.input));
            status |= run.ok ? 0 : 1;
            tool = std::min(tool, run.seconds);
            const std::optional<double> seconds =
                fromText ? StrtodSeconds(text) : SaveFromMemorySeconds(folder.path(), bitmap, table);
            if (!seconds) {
                std::fprintf(stderr, "cannot write the reference files in %s\n", qPrintable(folder.path()));
                return 1;
            }
            reference = std::min(reference, *seconds);
        }
        Bench::Report(QString::fromLatin1(format.name), tool / reference, format.target,
                      fromText ? QStringLiteral("strtod-loop") : QStringLiteral("qsavefile-write"),
                      QStringLiteral("seconds=%1 reference=%2").arg(tool, 0, 'f', 3).arg(reference, 0, 'f', 3));
    }
    Bench::Report(QStringLiteral("import-memory"), double(peak) / (kMatrixBytes + kAllowance), 1.1,
                  QStringLiteral("float-matrix-plus-64mb"),
                  QStringLiteral("peak_mb=%1").arg(double(peak) / (1024 * 1024), 0, 'f', 1));
    return status;
}
