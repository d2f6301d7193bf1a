// quendral-tool stats IMAGE... --mask MASK.tm [...]
#include "analysis/PixelRegion.h"
#include "cli/Commands.h"
#include "cli/Parallel.h"
#include "cli/StatsReport.h"
#include "cli/ToolOptions.h"
#include "model/Failure.h"
#include "model/GreyKeys.h"

namespace {

const ChoiceOption<StatsFormat> kFormat(QStringLiteral("format"), QStringLiteral("Ausgabe: table (Vorgabe), csv oder json."),
                                       {{QStringLiteral("table"), StatsFormat::Table},
                                        {QStringLiteral("csv"), StatsFormat::Csv},
                                        {QStringLiteral("json"), StatsFormat::Json}},
                                       QStringLiteral("Unbekanntes Format"));

struct StatsRequest
{
    QStringList images;
    QString mask;
    std::optional<PixelRegion> region;
    StatsFormat format = StatsFormat::Table;
    int jobs = 1;
};

StatsRow StatsOf(const QString &path, const std::optional<PixelRegion> &region, const TemperatureScale &scale)
{
    StatsRow row;
    row.file = path;
    try {
        const Picture picture = LoadBitmapForTemperatures(path);
        const GreyKeys keys(picture.image);
        row.statistics = ComputeStatistics(TakeKeyCensus(keys, ClipRegion(region, picture.image.size())), scale);
    } catch (const Failure &failure) {
        row.failure = failure.message();
    } catch (const std::bad_alloc &) {
        row.failure = QStringLiteral("Zu wenig Arbeitsspeicher");
    }
    return row;
}

int RunStats(const StatsRequest &request)
{
    std::optional<TemperatureScale> scale;
    try {
        scale.emplace(LoadScale(request.mask));
    } catch (const Failure &failure) {
        ReportFileFailure(request.mask, failure.message());
        return kExitFailedFile;
    }

    QList<StatsRow> rows(request.images.size());
    RunInParallel(request.images.size(), request.jobs,
                  [&](qsizetype i) { rows[i] = StatsOf(request.images[i], request.region, *scale); });

    int exitCode = kExitOk;
    for (const StatsRow &row : rows) {
        if (!row.failure.isEmpty()) {
            ReportFileFailure(row.file, row.failure);
            exitCode = kExitFailedFile;
        }
    }
    PrintOut(FormatStats(rows, *scale, request.format));
    return exitCode;
}

} // namespace

Job ParseStats(const Subcommand &command, const QStringList &arguments)
{
    CommandLine commandLine(
        command,
        QStringLiteral("Temperaturstatistik je Bild: Pixel, Pixel mit Temperatur, Minimum, Maximum, Mittelwert,\n"
                       "Median, Standardabweichung und die Lage des ersten heißesten und kältesten Pixels."));
    commandLine.addOption(MaskOption());
    commandLine.addOption(RegionOption());
    commandLine.addOption(kFormat.option());
    commandLine.addOption(JobsOption());
    if (!commandLine.parse(arguments))
        return HelpShown();
    StatsRequest request;
    request.images = commandLine.parser().positionalArguments();
    if (request.images.isEmpty())
        commandLine.refuse(QStringLiteral("Kein Bild angegeben"));
    request.mask = RequiredMask(commandLine);
    request.region = RegionArgument(commandLine);
    request.format = kFormat.value(commandLine);
    request.jobs = JobsArgument(commandLine);
    return Job{[request] { return RunStats(request); }};
}
