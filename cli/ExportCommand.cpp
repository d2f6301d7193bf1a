// quendral-tool export IMAGE --mask MASK.tm -o OUT [...]
#include "measurements/PixelRegion.h"
#include "formats/ExportFormats.h"
#include "formats/TemperatureExport.h"
#include "cli/Commands.h"
#include "cli/ToolOptions.h"
#include "model/Failure.h"
#include "model/GreyKeys.h"

namespace {

struct ExportRequest
{
    QString image;
    QString mask;
    QString output;
    std::optional<PixelRegion> region;
    ExportOptions options;
    bool force = false;
};

int RunExport(const ExportRequest &request)
{
    // Each step names the file it failed on.
    QString current = request.mask;
    const QString failure = FailureOf([&] {
        const TemperatureScale scale = LoadScale(request.mask);
        current = request.image;
        const Picture picture = LoadBitmapForTemperatures(request.image);
        const QRect clipped = ClipRegion(request.region, picture.image.size());
        current = request.output;
        CheckOutputTarget(request.output, request.force);
        ExportTemperatures(GreyKeys(picture.image), clipped, scale, request.options, request.output,
                           request.force);
    });
    if (!failure.isEmpty()) {
        ReportFileFailure(current, failure);
        return kExitFailedFile;
    }
    return kExitOk;
}

} // namespace

Job ParseExport(const Subcommand &command, const QStringList &arguments)
{
    CommandLine commandLine(
        command,
        QStringLiteral("Schreibt die Temperatur jedes Pixels; das Format folgt der Endung von AUSGABE:\n%1.")
            .arg(ExportFormatsHelp()));
    commandLine.addOption(MaskOption());
    commandLine.addOption(OutputOption(QStringLiteral("AUSGABE"), QStringLiteral("Ausgabedatei.")));
    commandLine.addOption(RegionOption());
    commandLine.addOption(QCommandLineOption(QStringLiteral("decimal-comma"),
                                             QStringLiteral("Text: \";\" zwischen den Feldern, \",\" als Dezimalzeichen.")));
    commandLine.addOption(PaletteChoice().option());
    commandLine.addOptions(ScaleRangeOptions());
    commandLine.addOption(ForceOption());
    if (!commandLine.parse(arguments))
        return HelpShown();
    const QStringList images = RequiredImages(commandLine);
    if (images.size() != 1)
        commandLine.refuse(QStringLiteral("export nimmt genau ein Bild"));
    ExportRequest request;
    request.image = images.first();
    request.mask = RequiredMask(commandLine);
    request.output = RequiredOutput(commandLine);
    request.region = RegionArgument(commandLine);
    request.options.decimalComma = commandLine.parser().isSet(QStringLiteral("decimal-comma"));
    request.options.palette = PaletteChoice().value(commandLine);
    request.options.range = RangeArgument(commandLine);
    request.force = commandLine.parser().isSet(QStringLiteral("force"));
    const ExportFormat *format = nullptr;
    try {
        format = &ExportFormatOf(request.output);
    } catch (const Failure &failure) {
        commandLine.refuse(failure.message());
    }
    if (request.options.range && !format->drawsText)
        commandLine.refuse(
            QStringLiteral("--min und --max gelten nur für ein Falschfarbenbild (%1)").arg(PictureExtensions()));
    return Job{[request] { return RunExport(request); }, format->drawsText};
}
