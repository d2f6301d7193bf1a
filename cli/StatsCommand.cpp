// quendral-tool stats IMAGE... [--mask MASK.tm] [...]
#include "measurements/Measuring.h"
#include "measurements/PixelRegion.h"
#include "cli/Commands.h"
#include "cli/Parallel.h"
#include "cli/StatsReport.h"
#include "cli/ToolOptions.h"
#include "model/Failure.h"
#include "model/GreyKeys.h"

#include <vector>

namespace {

// The same object declares the option and reads its value back in ParseStats, so the words in the
// help and the words accepted come from one list.
const ChoiceOption<StatsFormat> kFormat(QStringLiteral("format"),
                                       QStringLiteral("Ausgabe: %1.").arg(ChoicesWithDefault(WordsOf(kStatsFormats))),
                                       kStatsFormats, QStringLiteral("Unbekanntes Format"));

// The parsed command line of `stats`, copied into the job that ParseStats returns.
struct StatsRequest
{
    QStringList images;
    QString mask;
    std::optional<PixelRegion> region;
    MeasurementRequest measurements;
    StatsFormat format = StatsFormat::Table;
    int jobs = 1;
};

// The picture's line, then one line for each measurement. `scale` is the
// table of all pictures; without one the picture's own is read into it.
QList<StatsRow> StatsOf(const QString &path, const std::optional<PixelRegion> &region, const MeasurementPlan &plan,
                        std::optional<TemperatureScale> &scale)
{
    StatsRow row;
    row.file = path;
    QList<StatsRow> rows;
    row.failure = FailureOf([&] {
        // A shared table was already copied into this slot by RunStats. Otherwise the picture's
        // own is read, and it stays in the slot for WritingScale to look at later.
        if (!scale)
            scale.emplace(LoadPictureScale(QString(), path));
        const Picture picture = LoadBitmapForTemperatures(path);
        const GreyKeys keys(picture.image);
        row.camera = ReadCameraSidecar(path);
        row.statistics = ComputeStatistics(TakeKeyCensus(keys, ClipRegion(region, picture.image.size())), *scale);
        // The row is copied here, so its camera and statistics must be set before this line. It
        // goes in ahead of the measurements because it heads the picture's lines.
        rows << row;
        const PictureMeasurements taken = MeasurementsOf(plan, path);
        const QList<Measurement> &measurements = taken.measurements;
        QList<MeasurementResult> found = TakeMeasurements(keys, measurements, *scale);
        // Changes the results in place, and needs all of them taken first; the loop below then
        // copies the finished ones into the lines.
        ClassifyResults(measurements, found, taken.reference, plan.scheme);
        for (qsizetype i = 0; i < measurements.size(); ++i) {
            StatsRow line;
            line.file = path;
            line.measurement = measurements[i];
            line.found = found[i];
            line.camera = row.camera;
            // The line of a difference keeps its statistics unset, and the output is then
            // formatted without any for it.
            if (measurements[i].kind != MeasurementKind::Delta)
                line.statistics = found[i].statistics;
            rows << line;
            // The parts of an isotherm follow directly after its own line. Each starts as a copy
            // of that line, which carries over the file and the camera's record.
            for (const auto &[part, inBox] : IsothermPartRows(measurements[i], found[i])) {
                StatsRow partLine = line;
                partLine.measurement = part;
                partLine.found = inBox;
                partLine.statistics = inBox.statistics;
                rows << partLine;
            }
        }
    });
    // Lines gathered before the failure are dropped, so a failed picture gives exactly one row,
    // the one with the message.
    if (!row.failure.isEmpty())
        rows = {row};
    return rows;
}

// The pictures' own tables are written with the decimals of the finest of
// them, so that none is rounded; the default table where none was read.
TemperatureScale WritingScale(const std::vector<std::optional<TemperatureScale>> &scales)
{
    // Points into the caller's vector, which spares copying tables while comparing. Slots of
    // pictures whose table could not be read are empty and are passed over. Only more decimals
    // replace the choice, so of tables with 1, 2 and 2 decimals the second is taken.
    const std::optional<TemperatureScale> *finest = nullptr;
    for (const std::optional<TemperatureScale> &scale : scales)
        if (scale && (!finest || scale->decimals() > (*finest)->decimals()))
            finest = &scale;
    return finest ? **finest : TemperatureScale(DefaultTableTexts());
}

// Unlike the report, a failed picture does not stop the output: the rows of the others are printed
// with it, and the exit code tells of the failure.
int RunStats(const StatsRequest &request)
{
    std::optional<TemperatureScale> scale;
    MeasurementPlan plan;
    if (!LoadSharedInputs(request.mask, request.measurements, scale, plan))
        return kExitFailedFile;
    WarnOfUnusedSections(request.measurements, plan, request.images);

    QList<QList<StatsRow>> perPicture(request.images.size());
    // Each slot starts as a copy of the shared table, or empty when there is none. With a slot of
    // its own per picture, the threads can fill in tables without a lock.
    std::vector<std::optional<TemperatureScale>> scales(size_t(request.images.size()), scale);
    RunInParallel(request.images.size(), request.jobs, [&](qsizetype i) {
        perPicture[i] = StatsOf(request.images[i], request.region, plan, scales[size_t(i)]);
    });

    int exitCode = kExitOk;
    QList<StatsRow> rows;
    // Joined in the order of the command line, whichever thread finished first. The failures are
    // likewise reported only now, so their messages come in that order too.
    for (const QList<StatsRow> &pictureRows : perPicture)
        rows += pictureRows;
    for (const StatsRow &row : rows) {
        if (!row.failure.isEmpty()) {
            ReportFileFailure(row.file, row.failure);
            exitCode = kExitFailedFile;
        }
    }
    // The measurement columns depend on what was asked for and not on what was found, so they
    // appear even if no picture has a measurement to show.
    PrintOut(FormatStats(rows, scale ? *scale : WritingScale(scales), plan.scheme, request.format,
                         !request.measurements.isEmpty()));
    return exitCode;
}

} // namespace

Job ParseStats(const Subcommand &command, const QStringList &arguments)
{
    CommandLine commandLine(
        command,
        QStringLiteral("Temperaturstatistik je Bild: Pixel, Pixel mit Temperatur, Minimum, Maximum, Mittelwert,\n"
                       "Median, Standardabweichung und die Lage des ersten heißesten und kältesten Pixels;\n"
                       "mit Messungen dazu eine Zeile je Bild und Messung, ΔT und Klasse der Befunde.")
            + MeasurementFileHelp());
    commandLine.addOption(PictureMaskOption());
    commandLine.addOption(RegionOption());
    commandLine.addOption(kFormat.option());
    commandLine.addOption(JobsOption());
    AddMeasurementOptions(commandLine);
    if (!commandLine.parse(arguments))
        return HelpShown();
    StatsRequest request;
    request.images = RequiredImages(commandLine);
    request.mask = OptionalMask(commandLine);
    request.region = RegionArgument(commandLine);
    request.format = kFormat.value(commandLine);
    request.jobs = JobsArgument(commandLine);
    request.measurements = MeasurementArguments(commandLine);
    // Only text is printed, so drawsText keeps its default of false.
    return Job{[request] { return RunStats(request); }};
}
