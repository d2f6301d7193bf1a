// quendral-tool report IMAGE... --mask MASK.tm -o REPORT.pdf [...]
#include "analysis/FalseColourPicture.h"
#include "measurements/PictureFindings.h"
#include "report/ReportDocument.h"
#include "report/ReportIsotherms.h"
#include "cli/Commands.h"
#include "cli/Parallel.h"
#include "cli/ToolOptions.h"
#include "model/Failure.h"
#include "model/GreyKeys.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace {

struct ReportRequest
{
    QStringList images;
    QString mask;
    QString output;
    MeasurementRequest measurements;
    ReportParticulars particulars;
    std::optional<TemperatureRange> range;
    Palette palette = Palette::Iron;
    int jobs = 1;
    bool force = false;
};

// Prints each picture's failure; true when there was none.
bool NoneFailed(const QStringList &images, const QStringList &failures)
{
    bool none = true;
    for (qsizetype i = 0; i < images.size(); ++i) {
        if (failures[i].isEmpty())
            continue;
        ReportFileFailure(images[i], failures[i]);
        none = false;
    }
    return none;
}

int RunReport(const ReportRequest &request)
{
    std::optional<TemperatureScale> scale;
    QString failure = FailureOf([&] { scale.emplace(LoadScale(request.mask)); });
    if (!failure.isEmpty()) {
        ReportFileFailure(request.mask, failure);
        return kExitFailedFile;
    }
    MeasurementPlan plan;
    failure = FailureOf([&] { plan = LoadMeasurements(request.measurements); });
    if (!failure.isEmpty()) {
        ReportFileFailure(request.measurements.file, failure);
        return kExitFailedFile;
    }
    WarnOfUnusedSections(request.measurements, plan, request.images);
    ReportContext context{request.particulars,
                          *scale,
                          TemperatureRange{},
                          request.palette,
                          CommonMeasurements(plan),
                          QStringLiteral("quendral-tool %1").arg(QStringLiteral(QUENDRAL_VERSION)),
                          QDateTime::currentDateTime(),
                          plan.scheme,
                          std::nullopt};

    // First the figures of every picture: the overview and the common scale
    // need them all before the first page.
    const qsizetype count = request.images.size();
    QList<PictureFindings> pictures(count);
    QStringList failures(count);
    RunInParallel(count, request.jobs, [&](qsizetype i) {
        failures[i] = FailureOf([&] {
            const Picture picture = LoadBitmapForTemperatures(request.images[i]);
            pictures[i] = FindInPicture(request.images[i], GreyKeys(picture.image),
                                        MeasurementsOf(plan, request.images[i]), context.scheme, context.scale);
            if (pictures[i].whole.withTemperature == 0)
                throw NoPixelWithTemperature();
        });
    });
    if (!NoneFailed(request.images, failures))
        return kExitFailedFile;
    context.range = request.range ? *request.range : *CommonRange(pictures);
    // A sidecar that cannot be read names itself.
    failure = FailureOf([&] { context.trend = SequenceOf(request.images, plan.limit); });
    if (!failure.isEmpty()) {
        PrintError(QStringLiteral("quendral-tool: %1\n").arg(failure));
        return kExitFailedFile;
    }
    // Every input was read before the output is looked at.
    failure = FailureOf([&] { CheckOutputTarget(request.output, request.force); });
    if (!failure.isEmpty()) {
        ReportFileFailure(request.output, failure);
        return kExitFailedFile;
    }

    // Then the pages: the pictures' colours on all cores, the pages written
    // in order, a few pictures ahead at the most.
    std::optional<ReportDocument> document;
    failure = FailureOf([&] {
        document.emplace(request.output, context, pictures);
        if (document->hasOverview())
            document->writeOverview();
    });
    if (!failure.isEmpty()) {
        ReportFileFailure(request.output, failure);
        return kExitFailedFile;
    }
    const std::array<QRgb, kKeyCount> colours = KeyColours(context.scale, context.range, context.palette);
    const qsizetype window = 2 * qsizetype(request.jobs);
    std::vector<QImage> ready(static_cast<size_t>(window));
    QString outputFailure;
    RunInParallelInOrder(
        count, request.jobs, window,
        [&](qsizetype i) {
            failures[i] = FailureOf([&] {
                const Picture picture = LoadBitmapForTemperatures(request.images[i]);
                const QRect whole(QPoint(0, 0), picture.image.size());
                ready[size_t(i % window)] = FalseColourImage(
                    GreyKeys(picture.image), whole, WithIsotherms(colours, pictures[i].taken.measurements, context.scale));
            });
        },
        [&](qsizetype i) {
            if (failures[i].isEmpty() && outputFailure.isEmpty())
                outputFailure = FailureOf([&] { document->writePicture(i, ready[size_t(i % window)]); });
            ready[size_t(i % window)] = QImage();
        });
    if (!NoneFailed(request.images, failures))
        return kExitFailedFile;
    if (outputFailure.isEmpty())
        outputFailure = FailureOf([&] { document->commit(request.force); });
    if (!outputFailure.isEmpty()) {
        ReportFileFailure(request.output, outputFailure);
        return kExitFailedFile;
    }
    return kExitOk;
}

} // namespace

Job ParseReport(const Subcommand &command, const QStringList &arguments)
{
    CommandLine commandLine(
        command,
        QStringLiteral("Schreibt einen Prüfbericht als PDF (A4): je Bild eine Seite mit dem Falschfarbenbild und\n"
                       "seiner Farbskala, den Messungen darauf, einer Tabelle der Messwerte, dem Histogramm und\n"
                       "einem Profil je Linie; bei mehreren Bildern vorweg eine Übersicht. Alle Seiten teilen eine Skala.\n"
                       "Die Messdatei gibt jedem Bild eigene Messungen, Kommentar, Befund und Empfehlung; Differenzen\n"
                       "und Messungen gegen einen Bezug werden nach ΔT klassiert, die Übersicht zählt die Befunde.")
            + MeasurementFileHelp());
    commandLine.addOption(MaskOption());
    commandLine.addOption(OutputOption(QStringLiteral("BERICHT.pdf"), QStringLiteral("Die PDF-Datei des Berichts.")));
    AddMeasurementOptions(commandLine);
    commandLine.addOption(QCommandLineOption(QStringLiteral("title"),
                                             QStringLiteral("Titel (Vorgabe: Thermografie-Prüfbericht)."),
                                             QStringLiteral("TITEL")));
    commandLine.addOption(
        QCommandLineOption(QStringLiteral("site"), QStringLiteral("Das geprüfte Objekt."), QStringLiteral("OBJEKT")));
    commandLine.addOption(
        QCommandLineOption(QStringLiteral("inspector"), QStringLiteral("Wer geprüft hat."), QStringLiteral("NAME")));
    commandLine.addOption(QCommandLineOption(QStringLiteral("date"),
                                             QStringLiteral("Datum der Prüfung (Vorgabe: das Datum der Bilddateien)."),
                                             QStringLiteral("DATUM")));
    commandLine.addOption(
        QCommandLineOption(QStringLiteral("note"), QStringLiteral("Eine Bemerkung."), QStringLiteral("TEXT")));
    commandLine.addOptions(ScaleRangeOptions());
    commandLine.addOption(PaletteChoice().option());
    commandLine.addOption(ForceOption());
    commandLine.addOption(JobsOption());
    if (!commandLine.parse(arguments))
        return HelpShown();
    ReportRequest request;
    request.images = RequiredImages(commandLine);
    request.mask = RequiredMask(commandLine);
    request.output = RequiredOutput(commandLine);
    request.measurements = MeasurementArguments(commandLine);
    const QCommandLineParser &parser = commandLine.parser();
    request.particulars = ReportParticulars{parser.value(QStringLiteral("title")), parser.value(QStringLiteral("site")),
                                            parser.value(QStringLiteral("inspector")), parser.value(QStringLiteral("date")),
                                            parser.value(QStringLiteral("note"))};
    request.range = RangeArgument(commandLine);
    request.palette = PaletteChoice().value(commandLine);
    request.jobs = JobsArgument(commandLine);
    request.force = parser.isSet(QStringLiteral("force"));
    return Job{[request] { return RunReport(request); }, true};
}
