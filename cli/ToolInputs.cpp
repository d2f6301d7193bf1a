/*
 * Defines the --mask and --region options, reads their values from a parsed command line, and
 * loads what a temperature calculation needs: a bitmap and a scale. Bad arguments end in refuse(),
 * bad files in a Failure.
 */
#include "cli/ToolInputs.h"

#include "model/MaskTransfer.h"
#include "analysis/PixelRegion.h"
#include "model/BitmapLoader.h"
#include "model/Failure.h"

Picture LoadBitmapForTemperatures(const QString &path)
{
    Picture picture = LoadPicture(path);
    // Temperatures are found pixel by pixel, so a picture that loads but is no bitmap is of no
    // more use here than one that does not load.
    if (!picture.isBitmap())
        throw Failure(QStringLiteral("Das Bild ist kein Bitmap, seine Pixel lassen sich nicht lesen"));
    return picture;
}

TemperatureScale LoadScale(const QString &maskPath)
{
    return TemperatureScale(LoadMaskFile(maskPath));
}

QCommandLineOption MaskOption()
{
    return QCommandLineOption(QStringLiteral("mask"), QStringLiteral("Temperaturmaske (.tm) mit den Einträgen je Grauwert."),
                              QStringLiteral("MASK.tm"));
}

QString RequiredMask(const CommandLine &commandLine)
{
    if (!commandLine.parser().isSet(QStringLiteral("mask")))
        commandLine.refuse(QStringLiteral("--mask fehlt"));
    return commandLine.parser().value(QStringLiteral("mask"));
}

QCommandLineOption RegionOption()
{
    return QCommandLineOption(QStringLiteral("region"),
                              QStringLiteral("Nur das Rechteck X,Y,W,H des Bildes (auf das Bild beschnitten)."),
                              QStringLiteral("X,Y,W,H"));
}

std::optional<PixelRegion> RegionArgument(const CommandLine &commandLine)
{
    // A missing option and a malformed one are kept apart: the first gives nullopt, the second is
    // refused.
    if (!commandLine.parser().isSet(QStringLiteral("region")))
        return std::nullopt;
    const QString text = commandLine.parser().value(QStringLiteral("region"));
    std::optional<PixelRegion> region = ParseRegion(text);
    if (!region)
        commandLine.refuse(
            QStringLiteral("--region braucht X,Y,W,H mit ganzen Zahlen und W, H größer als 0, nicht \"%1\"").arg(text));
    return region;
}
