// The report's page and the measurements of quendral-tool, each against
// what the tool did before them on the same picture in the same run:
//   report-page  one page of a 640 x 480 picture with two spots, a box and
//                a line, measured, drawn and written as a PDF, against the
//                PNG export of that picture
//   measure      a box covering the whole of an 8000 x 8000 picture against
//                the whole picture's statistics
#include "analysis/FalseColourPicture.h"
#include "measurements/MeasurementWords.h"
#include "measurements/Measuring.h"
#include "measurements/PictureFindings.h"
#include "report/ReportDocument.h"
#include "formats/TemperatureExport.h"
#include "model/BitmapLoader.h"
#include "model/Failure.h"
#include "model/MaskTransfer.h"
#include "support/BenchSupport.h"
#include "support/ThermalPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRepeats = 7;

struct Inputs
{
    Picture picture;
    TemperatureScale scale;
};

std::optional<Inputs> WriteAndLoad(const QTemporaryDir &folder, const QString &name, int width, int height)
{
    const QString picturePath = folder.filePath(name + QStringLiteral(".bmp"));
    const QString maskPath = folder.filePath(name + QStringLiteral(".tm"));
    if (!Bench::WriteThermalPicture(picturePath, width, height) || !Bench::WriteFullMask(maskPath))
        return std::nullopt;
    return Inputs{LoadPicture(picturePath), TemperatureScale(LoadMaskFile(maskPath))};
}

bool BenchReportPage(const QTemporaryDir &folder)
{
    const std::optional<Inputs> inputs = WriteAndLoad(folder, QStringLiteral("page"), 640, 480);
    if (!inputs)
        return false;
    const GreyKeys keys(inputs->picture.image);
    const QRect whole(QPoint(0, 0), inputs->picture.image.size());
    const QString png = folder.filePath(QStringLiteral("page.png"));
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    const QList<Measurement> measurements = CompleteMeasurements(ParseMeasurementFile(QStringLiteral(
        "spot 320,240,3\nspot 100,400\nbox Motor 200,150,240,180\nline 0,240,639,240\n")).common);

    // The plain way to a picture for a report: the PNG export.
    const double reference = Bench::BestSeconds(
        [&] { ExportTemperatures(keys, whole, inputs->scale, ExportOptions{false, Palette::Iron, std::nullopt}, png, true); },
        kRepeats);
    // What `report` does for one picture once it is loaded.
    const double seconds = Bench::BestSeconds(
        [&] {
            PictureFindings findings = FindInPicture(QStringLiteral("page.bmp"), keys, PictureMeasurements{measurements, {}, {}},
                                                     DefaultSeverityScheme(), inputs->scale);
            const TemperatureRange range = RangeOf(findings.whole);
            ReportContext context{ReportParticulars{}, inputs->scale,           range, Palette::Iron, measurements,
                                  QStringLiteral("bench"), QDateTime::currentDateTime(),
                                  DefaultSeverityScheme(), std::nullopt};
            ReportDocument document(pdf, context, {findings});
            document.writePicture(0, FalseColourImage(keys, whole, KeyColours(inputs->scale, range, Palette::Iron)));
            document.commit(true);
        },
        kRepeats);
    Bench::Report(QStringLiteral("report-page"), seconds / reference, 4, QStringLiteral("png-export"),
                  QStringLiteral("seconds=%1 reference=%2 pdf_bytes=%3 png_bytes=%4")
                      .arg(seconds, 0, 'f', 4)
                      .arg(reference, 0, 'f', 4)
                      .arg(QFileInfo(pdf).size())
                      .arg(QFileInfo(png).size()));
    return true;
}

bool BenchMeasure(const QTemporaryDir &folder)
{
    const std::optional<Inputs> inputs = WriteAndLoad(folder, QStringLiteral("big"), 8000, 8000);
    if (!inputs)
        return false;
    const GreyKeys keys(inputs->picture.image);
    const QRect whole(QPoint(0, 0), inputs->picture.image.size());
    const QList<Measurement> box =
        CompleteMeasurements(ParseMeasurementFile(QStringLiteral("box 0,0,8000,8000\n")).common);

    TemperatureStatistics stats;
    QList<MeasurementResult> found;
    // Taking turns, so that both meet the same load of a shared machine.
    const auto [reference, seconds] =
        Bench::BestInTurns([&] { stats = ComputeStatistics(TakeKeyCensus(keys, whole), inputs->scale); },
                           [&] { found = TakeMeasurements(keys, box, inputs->scale); }, 3);
    if (found.size() != 1 || !found[0].value || *found[0].value != stats.highest) {
        std::fprintf(stderr, "the box does not find the picture's highest temperature\n");
        return false;
    }
    Bench::Report(QStringLiteral("measure"), seconds / reference, 1.2, QStringLiteral("stats-whole-picture"),
                  QStringLiteral("seconds=%1 reference=%2").arg(seconds, 0, 'f', 4).arg(reference, 0, 'f', 4));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The report's fonts need the graphical part, without any display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder(QDir::current().filePath(QStringLiteral("bench-report-XXXXXX")));
    try {
        if (folder.isValid() && BenchReportPage(folder) && BenchMeasure(folder))
            return 0;
    } catch (const Failure &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
    }
    std::fprintf(stderr, "bench_report failed\n");
    return 1;
}
