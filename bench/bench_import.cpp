// quendral-tool import of an 8000 x 8000 float32 temperature matrix, run
// as a user runs it, from .npy, .tif and as text in two dialects, each
// against import-reference (bench/reference), a plain program run as a
// whole process the same way: it maps the same input, reads every value
// once (text through std::from_chars), turns it into a grey level of the
// matrix's range and writes a bitmap and a table of the import's sizes as
// durably as the import (a fresh file, synced, renamed over its name):
//   import-npy, import-tiff   the matrix as it lies in the file
//   import-csv                "," between cells, "." as decimal point
//   import-csv-semicolon      ";" between cells, "," as decimal comma, as
//                             cameras write for German systems
//   import-csv-folder         50 camera files of 640 x 480 in that dialect
//                             into one folder, their range shared, the
//                             tool on one thread (-j 1) as the reference
//   import-memory             the tool's peak memory over the runs against
//                             the float matrix plus 64 MB (the files are
//                             written by a child process, since a spawned
//                             tool's peak counts its parent's)
// Tool runs and reference runs take turns; a figure is the median of the
// pairs' ratios, the lowest and highest beside it.
#include "formats/NpyRowWriter.h"
#include "formats/TiffFloatWriter.h"
#include "model/Failure.h"
#include "support/BenchSupport.h"
#include "support/ChildRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <tiffio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSide = 8000;
constexpr double kMatrixBytes = double(kSide) * kSide * 4;
constexpr double kAllowance = 64.0 * 1024 * 1024;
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
QByteArray CsvText(const std::vector<float> &values, int width = kSide)
{
    QByteArray text;
    text.reserve(qsizetype(values.size()) * 7);
    char cell[32];
    for (size_t i = 0; i < values.size(); ++i) {
        if (!std::isnan(values[i])) {
            const std::to_chars_result end = std::to_chars(cell, cell + sizeof cell, values[i], std::chars_format::fixed, 2);
            text.append(cell, end.ptr - cell);
        }
        text.append((i + 1) % size_t(width) == 0 ? '\n' : ',');
    }
    return text;
}

// The same text as a camera set up for German writes it.
QByteArray SemicolonText(QByteArray text)
{
    for (char &c : text)
        c = c == ',' ? ';' : c == '.' ? ',' : c;
    return text;
}

// The lowest and highest temperature of the values.
std::pair<float, float> RangeOf(const std::vector<float> &values)
{
    float lowest = INFINITY, highest = -INFINITY;
    for (const float value : values) {
        if (!std::isnan(value)) {
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    }
    return {lowest, highest};
}

// A camera's picture of 640 x 480 temperatures, the n-th of a series.
constexpr int kCameraWidth = 640;
constexpr int kCameraHeight = 480;
constexpr int kCameraFiles = 50;

std::vector<float> CameraMatrix(int n)
{
    std::vector<float> values(size_t(kCameraWidth) * kCameraHeight);
    unsigned noise = 777u + unsigned(n);
    for (int y = 0; y < kCameraHeight; ++y) {
        for (int x = 0; x < kCameraWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            const double dx = (x - 320 - n) / 120.0, dy = (y - 240) / 90.0;
            values[size_t(y) * kCameraWidth + x] =
                float(21.0 + 0.05 * n + 15.0 * std::exp(-(dx * dx + dy * dy)) + (noise >> 16) % 100 / 400.0);
        }
    }
    return values;
}

QString CameraFile(int n)
{
    return QStringLiteral("camera/IR_%1.csv").arg(n, 4, 10, QChar(u'0'));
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
        const auto [lowest, highest] = RangeOf(values);
        const auto writeText = [&](const QString &name, const QByteArray &bytes) {
            QFile file(dir.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
        };
        const bool written = WriteNpy(dir.filePath(QStringLiteral("m.npy")), values)
                             && WriteTiff(dir.filePath(QStringLiteral("m.tif")), values)
                             && writeText(QStringLiteral("m.csv"), text)
                             && writeText(QStringLiteral("m-semicolon.csv"), SemicolonText(text))
                             && writeText(QStringLiteral("range"),
                                          QByteArray::number(lowest, 'g', 9) + ' ' + QByteArray::number(highest, 'g', 9));
        bool cameraWritten = dir.mkdir(QStringLiteral("camera"));
        float cameraLowest = INFINITY, cameraHighest = -INFINITY;
        for (int n = 0; n < kCameraFiles; ++n) {
            const std::vector<float> camera = CameraMatrix(n);
            const auto [low, high] = RangeOf(camera);
            cameraLowest = std::min(cameraLowest, low);
            cameraHighest = std::max(cameraHighest, high);
            cameraWritten = cameraWritten && writeText(CameraFile(n), SemicolonText(CsvText(camera, kCameraWidth)));
        }
        cameraWritten = cameraWritten
                        && writeText(QStringLiteral("camera-range"), QByteArray::number(cameraLowest, 'g', 9) + ' '
                                                                         + QByteArray::number(cameraHighest, 'g', 9));
        _exit(written && cameraWritten ? 0 : 1);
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

// One figure: the inputs of one import and what the reference is told.
struct ImportCase
{
    const char *name = "";
    QStringList inputs;
    int width = kSide;
    int height = kSide;
    const char *rangeFile = "range";
    double target = 1.5;
    int pairs = 5;
    std::optional<qint64> firstByte;   // of the floats, for a binary matrix
    QStringList toolOptions;

    bool makesFolder() const { return inputs.size() > 1; }
    qint64 bitmapBytes() const { return 1078 + (qint64(width) + 3) / 4 * 4 * height; }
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

// The bitmap of each input: `output`, or in the folder `output` one named
// after the input.
QStringList Bitmaps(const ImportCase &import, const QString &output)
{
    if (!import.makesFolder())
        return {output};
    QStringList bitmaps;
    for (const QString &input : import.inputs)
        bitmaps << QDir(output).filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".bmp"));
    return bitmaps;
}

bool AllWritten(const ImportCase &import, const QStringList &bitmaps)
{
    return std::all_of(bitmaps.begin(), bitmaps.end(),
                       [&](const QString &bitmap) { return QFile(bitmap).size() == import.bitmapBytes(); });
}

void RemoveOutputs(const QDir &dir, const QString &name)
{
    QDir(dir.filePath(name)).removeRecursively();
    QFile::remove(dir.filePath(name + QStringLiteral(".bmp")));
    QFile::remove(dir.filePath(name + QStringLiteral(".tm")));
}

ImportRun RunImport(const QDir &dir, const ImportCase &import)
{
    RemoveOutputs(dir, QStringLiteral("out"));
    const QString output = import.makesFolder() ? dir.filePath(QStringLiteral("out")) + u'/' : dir.filePath(QStringLiteral("out.bmp"));
    QStringList arguments{QStringLiteral("import")};
    for (const QString &input : import.inputs)
        arguments << dir.filePath(input);
    arguments << QStringLiteral("-o") << output << QStringLiteral("--mask") << dir.filePath(QStringLiteral("out.tm"))
              << import.toolOptions;
    const Bench::ChildRun run = RunQuietly(arguments);
    ImportRun result;
    result.ok = run.exitCode == 0 && AllWritten(import, Bitmaps(import, output));
    if (!result.ok)
        std::fprintf(stderr, "quendral-tool import for %s failed\n", import.name);
    result.seconds = run.seconds;
    result.peak = run.peakResidentBytes;
    return result;
}

// Where the matrix's floats begin in the file: after the .npy header, or
// at the first of the TIFF's strips, which lie one after the other.
std::optional<qint64> FirstValueByte(const QString &path)
{
    if (path.endsWith(u".npy")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray start = file.read(10);
        return start.size() == 10 ? std::optional<qint64>(10 + qFromLittleEndian<quint16>(start.constData() + 8)) : std::nullopt;
    }
    TIFF *tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tif)
        return std::nullopt;
    uint64_t *offsets = nullptr;
    uint64_t *counts = nullptr;
    std::optional<qint64> first;
    if (TIFFGetField(tif, TIFFTAG_STRIPOFFSETS, &offsets) && TIFFGetField(tif, TIFFTAG_STRIPBYTECOUNTS, &counts)) {
        first = qint64(offsets[0]);
        for (tstrip_t s = 1; s < TIFFNumberOfStrips(tif); ++s)
            first = offsets[s] == offsets[s - 1] + counts[s - 1] ? first : std::nullopt;
    }
    TIFFClose(tif);
    return first;
}

QString ReferencePath()
{
    return QStringLiteral(QUENDRAL_BINARY_DIR "/bench/import-reference");
}

QString RangeText(const QDir &dir, const char *name)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// One run of the reference on the inputs; NaN when it failed.
double RunReference(const QDir &dir, const ImportCase &import)
{
    RemoveOutputs(dir, QStringLiteral("ref"));
    if (import.makesFolder())
        dir.mkdir(QStringLiteral("ref"));
    const QString output = import.makesFolder() ? dir.filePath(QStringLiteral("ref")) : dir.filePath(QStringLiteral("ref.bmp"));
    QStringList arguments{import.firstByte ? QStringLiteral("binary") : QStringLiteral("text")};
    if (import.firstByte)
        arguments << QString::number(*import.firstByte);
    arguments << QString::number(import.width) << QString::number(import.height)
              << RangeText(dir, import.rangeFile).split(u' ') << dir.filePath(QStringLiteral("ref.tm"))
              << QString::number(kTableBytes);
    const QStringList bitmaps = Bitmaps(import, output);
    for (qsizetype i = 0; i < import.inputs.size(); ++i)
        arguments << dir.filePath(import.inputs[i]) << bitmaps[i];
    const Bench::ChildRun run = Bench::RunChild(ReferencePath(), arguments);
    const bool ok = run.exitCode == 0 && AllWritten(import, bitmaps);
    RemoveOutputs(dir, QStringLiteral("ref"));
    if (!ok)
        std::fprintf(stderr, "import-reference for %s failed\n", import.name);
    return ok ? run.seconds : NAN;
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
    QStringList camera;
    for (int n = 0; n < kCameraFiles; ++n)
        camera << CameraFile(n);
    const auto one = [](const char *name, const char *input) {
        ImportCase import;
        import.name = name;
        import.inputs = {QString::fromLatin1(input)};
        return import;
    };
    ImportCase folderOfCameraFiles = one("import-csv-folder", "");
    folderOfCameraFiles.inputs = camera;
    folderOfCameraFiles.width = kCameraWidth;
    folderOfCameraFiles.height = kCameraHeight;
    folderOfCameraFiles.rangeFile = "camera-range";
    // One input after the other, as the reference reads them.
    folderOfCameraFiles.toolOptions = QStringList{QStringLiteral("-j"), QStringLiteral("1")};
    ImportCase cases[] = {one("import-npy", "m.npy"), one("import-tiff", "m.tif"), one("import-csv", "m.csv"),
                          one("import-csv-semicolon", "m-semicolon.csv"), folderOfCameraFiles};
    for (ImportCase &import : cases) {
        const bool binary = !import.inputs.first().endsWith(u".csv");
        import.pairs = binary ? 9 : import.makesFolder() ? 7 : 5;
        if (binary && !(import.firstByte = FirstValueByte(dir.filePath(import.inputs.first())))) {
            std::fprintf(stderr, "cannot find the values in %s\n", qPrintable(import.inputs.first()));
            return 1;
        }
    }
    long long peak = 0;
    int status = 0;
    for (const ImportCase &import : cases) {
        const Bench::PairedTimes times = Bench::MediansInTurns(
            [&] {
                const ImportRun run = RunImport(dir, import);
                if (!import.makesFolder())
                    peak = std::max(peak, run.peak);
                return run.ok ? run.seconds : NAN;
            },
            [&] { return RunReference(dir, import); }, import.pairs);
        status |= times.ok ? 0 : 1;
        Bench::Report(QString::fromLatin1(import.name), times.ratio, import.target, QStringLiteral("import-reference"),
                      QStringLiteral("seconds=%1 reference=%2 pairs=%3..%4")
                          .arg(times.first, 0, 'f', 3)
                          .arg(times.second, 0, 'f', 3)
                          .arg(times.lowestRatio, 0, 'f', 2)
                          .arg(times.highestRatio, 0, 'f', 2));
    }
    Bench::Report(QStringLiteral("import-memory"), double(peak) / (kMatrixBytes + kAllowance), 1.1,
                  QStringLiteral("float-matrix-plus-64mb"),
                  QStringLiteral("peak_mb=%1").arg(double(peak) / (1024 * 1024), 0, 'f', 1));
    return status;
}
