// quendral-tool export IMAGE --mask MASK.tm -o OUT [...]
#include "analysis/PixelRegion.h"
#include "analysis/TemperatureExport.h"
#include "cli/Commands.h"
#include "cli/ToolInputs.h"
#include "model/Failure.h"

int RunExport(const QStringList &arguments)
{
    CommandLine commandLine(
        QStringLiteral("export BILD --mask MASKE.tm -o AUSGABE [--region X,Y,W,H] [--decimal-comma] "
                       "[--palette iron|rainbow|grey]"),
        QStringLiteral("Schreibt die Temperatur jedes Pixels; das Format folgt der Endung von AUSGABE:\n"
                       ".csv, .tsv (Text), .npy (NumPy), .tif/.tiff (32-bit-Gleitkomma), .png (Falschfarben)."));
    commandLine.addOption(MaskOption());
    commandLine.addOption(QCommandLineOption(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                             QStringLiteral("Ausgabedatei."), QStringLiteral("AUSGABE")));
    commandLine.addOption(RegionOption());
    commandLine.addOption(QCommandLineOption(QStringLiteral("decimal-comma"),
                                             QStringLiteral("Text: \";\" zwischen den Feldern, \",\" als Dezimalzeichen.")));
    commandLine.addOption(QCommandLineOption(QStringLiteral("palette"),
                                             QStringLiteral("Farbskala der PNG-Ausgabe: iron (Vorgabe), rainbow oder grey."),
                                             QStringLiteral("PALETTE"), QStringLiteral("iron")));
    if (!commandLine.parse(arguments))
        return kExitOk;
    const QCommandLineParser &parser = commandLine.parser();
    const QStringList images = parser.positionalArguments();
    if (images.size() != 1)
        commandLine.refuse(images.isEmpty() ? QStringLiteral("Kein Bild angegeben")
                                            : QStringLiteral("export nimmt genau ein Bild"));
    const QString mask = RequiredMask(commandLine);
    if (!parser.isSet(QStringLiteral("output")))
        commandLine.refuse(QStringLiteral("-o AUSGABE fehlt"));
    const QString output = parser.value(QStringLiteral("output"));
    const std::optional<PixelRegion> region = RegionArgument(commandLine);
    ExportOptions options;
    options.decimalComma = parser.isSet(QStringLiteral("decimal-comma"));
    const std::optional<Palette> palette = PaletteNamed(parser.value(QStringLiteral("palette")));
    if (!palette)
        commandLine.refuse(
            QStringLiteral("Unbekannte Palette \"%1\" (iron, rainbow, grey)").arg(parser.value(QStringLiteral("palette"))));
    options.palette = *palette;

    try {
        ExportFormatOf(output);
    } catch (const Failure &failure) {
        commandLine.refuse(failure.message());
    }

    // Each step names the file it failed on.
    QString current = mask;
    try {
        const TemperatureScale scale = LoadScale(mask);
        current = images.first();
        const Picture picture = LoadBitmapForTemperatures(images.first());
        const QRect clipped = ClipRegion(region, picture.image.size());
        current = output;
        ExportTemperatures(GreyKeys(picture.image), clipped, scale, options, output);
    } catch (const Failure &failure) {
        ReportFileFailure(current, failure.message());
        return kExitFailedFile;
    }
    return kExitOk;
}
