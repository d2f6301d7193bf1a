// quendral-tool stats IMAGE... --mask MASK.tm [...]
#include "analysis/PixelRegion.h"
#include "cli/Commands.h"
#include "cli/ProgressBar.h"
#include "cli/StatsReport.h"
#include "cli/ToolInputs.h"
#include "model/Failure.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace {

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

StatsFormat FormatNamed(const CommandLine &commandLine)
{
    const QString name = commandLine.parser().value(QStringLiteral("format"));
    if (name == u"table")
        return StatsFormat::Table;
    if (name == u"csv")
        return StatsFormat::Csv;
    if (name == u"json")
        return StatsFormat::Json;
    commandLine.refuse(QStringLiteral("Unbekanntes Format \"%1\" (table, csv, json)").arg(name));
}

} // namespace

int RunStats(const QStringList &arguments)
{
    CommandLine commandLine(
        QStringLiteral("stats BILD... --mask MASKE.tm [--region X,Y,W,H] [--format table|csv|json] [-j N]"),
        QStringLiteral("Temperaturstatistik je Bild: Pixel, Pixel mit Temperatur, Minimum, Maximum, Mittelwert,\n"
                       "Median, Standardabweichung und die Lage des ersten heißesten und kältesten Pixels."));
    commandLine.addOption(MaskOption());
    commandLine.addOption(RegionOption());
    commandLine.addOption(QCommandLineOption(QStringLiteral("format"),
                                             QStringLiteral("Ausgabe: table (Vorgabe), csv oder json."),
                                             QStringLiteral("FORMAT"), QStringLiteral("table")));
    commandLine.addOption(QCommandLineOption(QStringList{QStringLiteral("j"), QStringLiteral("jobs")},
                                             QStringLiteral("Anzahl der Threads (Vorgabe: alle Kerne)."),
                                             QStringLiteral("N")));
    if (!commandLine.parse(arguments))
        return kExitOk;
    const QStringList images = commandLine.parser().positionalArguments();
    if (images.isEmpty())
        commandLine.refuse(QStringLiteral("Kein Bild angegeben"));
    const QString mask = RequiredMask(commandLine);
    const std::optional<PixelRegion> region = RegionArgument(commandLine);
    const StatsFormat format = FormatNamed(commandLine);
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int jobs = commandLine.intValue(QStringLiteral("jobs"), cores, 1, 1024);

    std::optional<TemperatureScale> scale;
    try {
        scale.emplace(LoadScale(mask));
    } catch (const Failure &failure) {
        ReportFileFailure(mask, failure.message());
        return kExitFailedFile;
    }

    QList<StatsRow> rows(images.size());
    {
        ProgressBar progress(int(images.size()));
        std::atomic<qsizetype> next{0};
        const auto work = [&] {
            for (qsizetype i = next++; i < images.size(); i = next++) {
                rows[i] = StatsOf(images[i], region, *scale);
                progress.advance();
            }
        };
        std::vector<std::thread> threads;
        try {
            for (int t = 1; t < std::min<qsizetype>(jobs, images.size()); ++t)
                threads.emplace_back(work);
        } catch (const std::system_error &) {
            // The system gives no more threads: those that started share the work.
        }
        work();
        for (std::thread &thread : threads)
            thread.join();
    }

    int exitCode = kExitOk;
    for (const StatsRow &row : rows) {
        if (!row.failure.isEmpty()) {
            ReportFileFailure(row.file, row.failure);
            exitCode = kExitFailedFile;
        }
    }
    PrintOut(FormatStats(rows, *scale, format));
    return exitCode;
}
