// quendral-tool report IMAGE... [--mask MASK.tm] -o REPORT.pdf [...]
#include "analysis/FalseColourPicture.h"
#include "formats/CameraSidecar.h"
#include "measurements/PictureFindings.h"
#include "report/ReportDocument.h"
#include "report/ReportIsotherms.h"
#include "cli/Commands.h"
#include "cli/Parallel.h"
#include "cli/ToolOptions.h"
#include "model/Failure.h"
#include "model/GreyKeys.h"

#include <QFileInfo>
#include <QImageReader>

#include <QDateTime>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Everything RunReport takes from the command line. ParseReport fills it once and copies it into
// the job, so it must own its data and not point into the parser.
struct ReportRequest
{
    QStringList images;
    QString mask;
    QString output;
    MeasurementRequest measurements;
    ReportParticulars particulars;
    // Empty means no logo: RunReport then loads nothing and the front page's image stays null.
    QString logo;
    // Set when one colour range is to hold for every picture; unset leaves each picture the range
    // of its own figures.
    std::optional<TemperatureRange> range;
    Palette palette = Palette::Iron;
    int jobs = 1;
    bool force = false;
};

// Prints each picture's failure; true when there was none.
bool NoneFailed(const QStringList &images, const QStringList &failures)
{
    bool none = true;
    // The loop goes on past the first failure, so one run names every bad picture. The two lists
    // belong together index by index, and an empty text means that picture succeeded.
    for (qsizetype i = 0; i < images.size(); ++i) {
        if (failures[i].isEmpty())
            continue;
        ReportFileFailure(images[i], failures[i]);
        none = false;
    }
    return none;
}

// The logo of the front page; throws Failure.
QImage LoadLogo(const QString &path)
{
    RequireInputFile(path);
    QImageReader reader(path);
    const QImage logo = reader.read();
    // QImageReader::read() signals an error with a null image and does not throw, so the Failure
    // is raised here for RunReport to report beside the logo's path.
    if (logo.isNull())
        throw Failure(QStringLiteral("Das Logo ist kein lesbares Bild (PNG, JPEG, BMP ...)"));
    return logo;
}

// Works in stages: shared inputs, the figures of all pictures, the context of the document, the
// check of the output, then the pages. A stage that fails ends the run before the next one starts.
// Each picture is loaded twice, once to measure and once to colour, so that the pixels of all
// pictures need not be held in memory in between.
int RunReport(const ReportRequest &request)
{
    // The one table of all pictures, when one is named.
    std::optional<TemperatureScale> shared;
    MeasurementPlan plan;
    if (!LoadSharedInputs(request.mask, request.measurements, shared, plan))
        return kExitFailedFile;
    QString failure;
    QImage logo;
    if (!request.logo.isEmpty()) {
        // Read ahead of the pictures, so a bad logo ends the run before any of them is measured.
        failure = FailureOf([&] { logo = LoadLogo(request.logo); });
        if (!failure.isEmpty()) {
            ReportFileFailure(request.logo, failure);
            return kExitFailedFile;
        }
    }
    WarnOfUnusedSections(request.measurements, plan, request.images);

    // First the figures of every picture, each through its table: the
    // overview needs them all before the first page.
    const qsizetype count = request.images.size();
    // The three lists get one slot per picture before the threads start. Call i writes only to
    // slot i and no list grows meanwhile, so the threads need no lock.
    QList<PictureFindings> pictures(count);
    // A slot is empty until its picture has been measured. Once NoneFailed has returned true every
    // slot holds a value, and the dereferences further down rely on that.
    std::vector<std::optional<PictureSetting>> settings(static_cast<size_t>(count));
    QStringList failures(count);
    RunInParallel(count, request.jobs, [&](qsizetype i) {
        // A failure is kept as text in the picture's slot, because the function given to
        // RunInParallel must not throw. The other pictures are still measured.
        failures[i] = FailureOf([&] {
            const QString &path = request.images[i];
            const TemperatureScale scale = shared ? *shared : LoadPictureScale(request.mask, path);
            const Picture picture = LoadBitmapForTemperatures(path);
            pictures[i] = FindInPicture(path, GreyKeys(picture.image), MeasurementsOf(plan, path), plan.scheme, scale);
            // A picture in which no pixel has a temperature counts as failed, so RangeOf below
            // gets figures taken from at least one pixel.
            if (pictures[i].whole.withTemperature == 0)
                throw NoPixelWithTemperature();
            settings[size_t(i)] = PictureSetting{scale, TableOf(request.mask, path), RangeOf(pictures[i].whole),
                                                 std::nullopt};
        });
    });
    // One failed picture is enough to end the report, before anything is done with the output. The
    // context after this takes the first picture's setting, so the request must name at least one
    // picture.
    if (!NoneFailed(request.images, failures))
        return kExitFailedFile;
    // Each picture its own colour scale, or one for all with --min/--max;
    // the first picture's until a page takes its own (PictureContext).
    ReportContext context{request.particulars,
                          settings.front()->scale,
                          request.range ? *request.range : settings.front()->range,
                          request.palette,
                          CommonMeasurements(plan),
                          QStringLiteral("quendral-tool %1").arg(QStringLiteral(QUENDRAL_VERSION)),
                          QDateTime::currentDateTime(),
                          plan.scheme,
                          std::nullopt};
    // A given range replaces the one found in each picture: with --min 10 --max 50, pictures that
    // span 12 to 31 and 18 to 47 both get 10 to 50, and equal colours then mean equal temperatures
    // where the tables agree in unit. Appending in this order keeps settings[i], pictures[i] and
    // images[i] about the same picture.
    for (std::optional<PictureSetting> &setting : settings) {
        if (request.range)
            setting->range = *request.range;
        context.settings << *setting;
    }
    context.sharedRange = request.range.has_value();
    context.logo = logo;
    // A sidecar that cannot be read names itself.
    failure = FailureOf([&] {
        // Done one after another: the first sidecar that throws ends the loop and the report,
        // whereas failures of pictures are collected and shown together.
        for (qsizetype i = 0; i < count; ++i)
            context.settings[i].camera = ReadCameraSidecar(request.images[i]);
        context.trend = SequenceOf(request.images, plan.limit);
    });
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
    // Opening the document and writing the overview can both fail, so they share one FailureOf.
    // The document sits in an optional outside the lambda because the pages and the commit below
    // still need it. The overview has to be written before the first picture's page.
    failure = FailureOf([&] {
        document.emplace(request.output, context, pictures);
        if (document->hasOverview())
            document->writeOverview();
    });
    if (!failure.isEmpty()) {
        ReportFileFailure(request.output, failure);
        return kExitFailedFile;
    }
    // Two pictures per thread: with -j 4 the window is 8, so picture 8 reuses slot 0, and it is
    // prepared only after picture 0 has been delivered. The number of jobs must be at least 1,
    // since the window is also the divisor that picks the slot.
    const qsizetype window = 2 * qsizetype(request.jobs);
    std::vector<QImage> ready(static_cast<size_t>(window));
    QString outputFailure;
    RunInParallelInOrder(
        count, request.jobs, window,
        [&](qsizetype i) {
            // The texts in failures are all empty at this point, so the list serves again for the
            // second loading, which can fail although the first one worked.
            failures[i] = FailureOf([&] {
                const Picture picture = LoadBitmapForTemperatures(request.images[i]);
                const QRect whole(QPoint(0, 0), picture.image.size());
                // Read only: a QList written from several threads would detach in each.
                const PictureSetting &setting = std::as_const(context.settings)[i];
                // Colours are worked out per grey key, the isotherms are laid over them, and only
                // then is the picture painted. Two pictures in preparation never share a slot,
                // because their indices differ by less than the window.
                ready[size_t(i % window)] = FalseColourImage(
                    GreyKeys(picture.image), whole,
                    WithIsotherms(KeyColours(setting.scale, setting.range, context.palette),
                                  pictures[i].taken.measurements, setting.scale));
            });
        },
        [&](qsizetype i) {
            // A picture that failed gets no page, and after the first output failure no further
            // page is tried. Delivery still runs through all pictures, so every picture that
            // cannot be loaded is found.
            if (failures[i].isEmpty() && outputFailure.isEmpty())
                outputFailure = FailureOf([&] { document->writePicture(i, ready[size_t(i % window)]); });
            // Releases the image at once, also when its page was skipped, so that no more than a
            // window of coloured pictures is held.
            ready[size_t(i % window)] = QImage();
        });
    // Failures of pictures come first: when there is one, the run ends without a commit and an
    // output failure is not printed.
    if (!NoneFailed(request.images, failures))
        return kExitFailedFile;
    // Committed only when every page was written.
    if (outputFailure.isEmpty())
        outputFailure = FailureOf([&] { document->commit(request.force); });
    if (!outputFailure.isEmpty()) {
        ReportFileFailure(request.output, outputFailure);
        return kExitFailedFile;
    }
    return kExitOk;
}

} // namespace

// Declares the options, parses, and packs the values into a request; the report itself is made
// when the returned job is run. Options must be declared before parse() and read after it.
Job ParseReport(const Subcommand &command, const QStringList &arguments)
{
    CommandLine commandLine(
        command,
        QStringLiteral("Schreibt einen Prüfbericht als PDF (A4): je Bild eine Seite mit dem Falschfarbenbild und\n"
                       "seiner Farbskala, den Messungen darauf, einer Tabelle der Messwerte, dem Histogramm und\n"
                       "einem Profil je Linie und den Angaben der Kamera; bei mehreren Bildern vorweg eine Übersicht.\n"
                       "Jedes Bild hat seine eigene Farbskala, mit --min/--max teilen alle eine.\n"
                       "Die Messdatei gibt jedem Bild eigene Messungen, Kommentar, Befund und Empfehlung; Differenzen\n"
                       "und Messungen gegen einen Bezug werden nach ΔT klassiert, die Übersicht zählt die Befunde.")
            + MeasurementFileHelp());
    commandLine.addOption(PictureMaskOption());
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
                                             QStringLiteral("Datum der Prüfung (Vorgabe: die Tage der Aufnahmen, wo die Kamera sie nennt, sonst das "
                                                            "Datum der Bilddateien als Dateidatum)."),
                                             QStringLiteral("DATUM")));
    commandLine.addOption(
        QCommandLineOption(QStringLiteral("note"), QStringLiteral("Eine Bemerkung."), QStringLiteral("TEXT")));
    commandLine.addOption(
        QCommandLineOption(QStringLiteral("client"), QStringLiteral("Der Auftraggeber."), QStringLiteral("NAME")));
    commandLine.addOption(QCommandLineOption(QStringLiteral("number"), QStringLiteral("Die Nummer des Berichts."),
                                             QStringLiteral("NUMMER")));
    commandLine.addOption(QCommandLineOption(QStringLiteral("company"), QStringLiteral("Die Firma, die berichtet."),
                                             QStringLiteral("FIRMA")));
    commandLine.addOption(QCommandLineOption(QStringLiteral("logo"),
                                             QStringLiteral("Das Logo der Firma für die erste Seite (ein Bild)."),
                                             QStringLiteral("BILD")));
    commandLine.addOptions(ScaleRangeOptions());
    commandLine.addOption(PaletteChoice().option());
    commandLine.addOption(ForceOption());
    commandLine.addOption(JobsOption());
    if (!commandLine.parse(arguments))
        return HelpShown();
    ReportRequest request;
    request.images = RequiredImages(commandLine);
    request.mask = OptionalMask(commandLine);
    request.output = RequiredOutput(commandLine);
    request.measurements = MeasurementArguments(commandLine);
    const QCommandLineParser &parser = commandLine.parser();
    // The values are matched to the members by position and are all strings, so the compiler would
    // not notice two that were swapped. An option that was not given yields an empty string; the
    // defaults named in the help are not filled in here.
    request.particulars = ReportParticulars{parser.value(QStringLiteral("title")), parser.value(QStringLiteral("site")),
                                            parser.value(QStringLiteral("inspector")), parser.value(QStringLiteral("date")),
                                            parser.value(QStringLiteral("note")),      parser.value(QStringLiteral("client")),
                                            parser.value(QStringLiteral("number")),    parser.value(QStringLiteral("company"))};
    request.logo = parser.value(QStringLiteral("logo"));
    request.range = RangeArgument(commandLine);
    request.palette = PaletteChoice().value(commandLine);
    request.jobs = JobsArgument(commandLine);
    request.force = parser.isSet(QStringLiteral("force"));
    // The lambda holds its own copy of the request, since the local one is gone when the job runs.
    // The true sets drawsText, as the pages carry text.
    return Job{[request] { return RunReport(request); }, true};
}
