// The report and the measurements of quendral-tool, each against the plain
// way to the same result in the same run:
//   report-page  `report` of one 640 x 480 picture with two spots, a box and
//                a line, against `export` of that picture to PNG, both as
//                whole processes
//   report-100   `report` of 100 pictures, each with its own table beside
//                it, against 100 processes of `export` to PNG of the same
//                pictures; the same report at -j 1 is shown beside it
//   measure      a box covering the whole of an 8000 x 8000 picture against
//                one pass over the bitmap's grey bytes through a table of
//                256 values and flags, summing and counting
#include "measurements/MeasurementWords.h"
#include "measurements/Measuring.h"
#include "model/BitmapLoader.h"
#include "model/Failure.h"
#include "model/GreyKeys.h"
#include "model/MaskTransfer.h"
#include "support/BenchSupport.h"
#include "support/ChildRun.h"
#include "support/ThermalPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRepeats = 5;
constexpr int kReportPictures = 100;

const QStringList kMarks{QStringLiteral("--spot"), QStringLiteral("320,240,3"), QStringLiteral("--spot"),
                         QStringLiteral("100,400"),  QStringLiteral("--box"),  QStringLiteral("Motor=200,150,240,180"),
                         QStringLiteral("--line"),   QStringLiteral("0,240,639,240")};

// A picture and its own table beside it, as `import --mask-each` leaves them.
bool WritePicture(const QString &folder, const QString &name, int width, int height)
{
    return Bench::WriteThermalPicture(QDir(folder).filePath(name + QStringLiteral(".bmp")), width, height)
           && Bench::WriteFullMask(QDir(folder).filePath(name + QStringLiteral(".tm")));
}

// A run of the tool that writes `output` afresh; its time, or a negative
// one when it failed.
double ToolSeconds(const QStringList &arguments, const QString &output)
{
    QFile::remove(output);
    const Bench::ChildRun run = Bench::RunChild(Bench::ToolPath(), arguments);
    if (run.exitCode != 0) {
        std::fprintf(stderr, "quendral-tool %s failed\n", qPrintable(arguments.join(u' ')));
        return -1;
    }
    return run.seconds;
}

// The PNG export of a picture, as a whole process; its time.
double ExportSeconds(const QString &folder, const QString &name)
{
    const QString png = QDir(folder).filePath(name + QStringLiteral(".png"));
    return ToolSeconds({QStringLiteral("export"), QDir(folder).filePath(name + QStringLiteral(".bmp")), QStringLiteral("-o"), png},
                       png);
}

bool BenchReportPage(const QString &folder)
{
    if (!WritePicture(folder, QStringLiteral("page"), 640, 480))
        return false;
    const QString pdf = QDir(folder).filePath(QStringLiteral("page.pdf"));
    bool failed = false;
    const auto [reference, seconds] = Bench::BestInTurns(
        [&] { failed |= ExportSeconds(folder, QStringLiteral("page")) < 0; },
        [&] {
            failed |= ToolSeconds(QStringList{QStringLiteral("report"), QDir(folder).filePath(QStringLiteral("page.bmp")),
                                              QStringLiteral("-o"), pdf}
                                      + kMarks,
                                  pdf)
                      < 0;
        },
        kRepeats);
    if (failed)
        return false;
    Bench::Report(QStringLiteral("report-page"), seconds / reference, 1.5, QStringLiteral("png-export-process"),
                  QStringLiteral("seconds=%1 reference=%2 pdf_bytes=%3 png_bytes=%4")
                      .arg(seconds, 0, 'f', 4)
                      .arg(reference, 0, 'f', 4)
                      .arg(QFileInfo(pdf).size())
                      .arg(QFileInfo(QDir(folder).filePath(QStringLiteral("page.png"))).size()));
    return true;
}

bool BenchReport100(const QString &folder)
{
    QStringList report{QStringLiteral("report")};
    QStringList names;
    for (int i = 0; i < kReportPictures; ++i) {
        const QString name = QStringLiteral("serie%1").arg(i, 3, 10, QChar(u'0'));
        if (!WritePicture(folder, name, 640, 480))
            return false;
        names << name;
        report << QDir(folder).filePath(name + QStringLiteral(".bmp"));
    }
    const QString pdf = QDir(folder).filePath(QStringLiteral("serie.pdf"));
    report << QStringLiteral("-o") << pdf << kMarks;
    bool failed = false;
    const auto [reference, seconds] = Bench::BestInTurns(
        [&] {
            for (const QString &name : names)
                failed |= ExportSeconds(folder, name) < 0;
        },
        [&] { failed |= ToolSeconds(report, pdf) < 0; }, 2);
    const double oneThread = Bench::BestSeconds(
        [&] { failed |= ToolSeconds(report + QStringList{QStringLiteral("-j"), QStringLiteral("1")}, pdf) < 0; }, 2);
    if (failed)
        return false;
    Bench::Report(QStringLiteral("report-100"), seconds / reference, 3, QStringLiteral("100-png-export-processes"),
                  QStringLiteral("seconds=%1 reference=%2 one_thread=%3")
                      .arg(seconds, 0, 'f', 3)
                      .arg(reference, 0, 'f', 3)
                      .arg(oneThread, 0, 'f', 3));
    return true;
}

// What a plain program does for a box: one pass over the grey bytes of the
// bitmap's scan lines, each looked up in a table of 256 values and flags,
// summing and counting those with a temperature.
struct PlainFigures
{
    double sum = 0;
    qint64 count = 0;
};

struct PlainTable
{
    std::array<double, 256> value{};
    std::array<bool, 256> has{};
};

// The table by the bitmap's byte: its palette's grey level, then the
// temperature table's entry.
PlainTable PlainTableOf(const GreyKeys &keys, const TemperatureScale &scale)
{
    PlainTable table;
    const std::array<uint16_t, kIndexes> *indexKeys = keys.indexKeys();
    for (int i = 0; i < 256; ++i) {
        const int key = (*indexKeys)[size_t(i)];
        table.has[size_t(i)] = key < kKeyCount && scale.has(key);
        table.value[size_t(i)] = table.has[size_t(i)] ? scale.values()[size_t(key)] : 0;
    }
    return table;
}

PlainFigures PlainPass(const QImage &image, const QRect &box, const PlainTable &table)
{
    // Without branches, and in four sums so that the additions need not
    // wait on each other.
    double sums[4] = {};
    qint64 counts[4] = {};
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const uchar *line = image.constScanLine(y) + box.left();
        int x = 0;
        for (; x + 4 <= box.width(); x += 4)
            for (int k = 0; k < 4; ++k) {
                const uchar grey = line[x + k];
                sums[k] += table.value[grey];
                counts[k] += table.has[grey];
            }
        for (; x < box.width(); ++x) {
            sums[0] += table.value[line[x]];
            counts[0] += table.has[line[x]];
        }
    }
    return PlainFigures{sums[0] + sums[1] + sums[2] + sums[3], counts[0] + counts[1] + counts[2] + counts[3]};
}

bool BenchMeasure(const QString &folder)
{
    if (!WritePicture(folder, QStringLiteral("big"), 8000, 8000))
        return false;
    const Picture picture = LoadPicture(QDir(folder).filePath(QStringLiteral("big.bmp")));
    const TemperatureScale scale(LoadMaskFile(QDir(folder).filePath(QStringLiteral("big.tm"))));
    const GreyKeys keys(picture.image);
    const QRect whole(QPoint(0, 0), picture.image.size());
    const QList<Measurement> box = CompleteMeasurements(ParseMeasurementFile(QStringLiteral("box 0,0,8000,8000\n")).common);

    if (picture.image.format() != QImage::Format_Indexed8 || !keys.indexKeys()) {
        std::fprintf(stderr, "the picture is not an 8-bit bitmap\n");
        return false;
    }
    PlainFigures plain;
    QList<MeasurementResult> found;
    // Taking turns, so that both meet the same load of a shared machine.
    const auto [reference, seconds] = Bench::BestInTurns(
        [&] { plain = PlainPass(picture.image, whole, PlainTableOf(keys, scale)); },
        [&] { found = TakeMeasurements(keys, box, scale); }, 3);
    if (found.size() != 1 || found[0].statistics.withTemperature != plain.count || plain.count == 0
        || std::abs(found[0].statistics.mean - plain.sum / double(plain.count)) > 1e-6 * (1 + std::abs(found[0].statistics.mean))) {
        std::fprintf(stderr, "the box and the plain pass disagree\n");
        return false;
    }
    Bench::Report(QStringLiteral("measure"), seconds / reference, 2, QStringLiteral("plain-pass-through-table"),
                  QStringLiteral("seconds=%1 reference=%2").arg(seconds, 0, 'f', 4).arg(reference, 0, 'f', 4));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The tool's report needs the graphical part for its fonts, without any
    // display; the children inherit the choice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder(QDir::current().filePath(QStringLiteral("bench-report-XXXXXX")));
    try {
        if (folder.isValid() && BenchReportPage(folder.path()) && BenchReport100(folder.path())
            && BenchMeasure(folder.path()))
            return 0;
    } catch (const Failure &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
    }
    std::fprintf(stderr, "bench_report failed\n");
    return 1;
}
