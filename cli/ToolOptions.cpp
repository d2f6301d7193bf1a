#include "cli/ToolOptions.h"

#include "model/BitmapLoader.h"
#include "model/Failure.h"
#include "model/MaskTransfer.h"

#include <QFileInfo>
#include <thread>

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

QCommandLineOption OutputOption(const QString &valueName, const QString &description)
{
    return QCommandLineOption(QStringList{QStringLiteral("o"), QStringLiteral("output")}, description, valueName);
}

QString RequiredOutput(const CommandLine &commandLine)
{
    if (!commandLine.parser().isSet(QStringLiteral("output")))
        commandLine.refuse(QStringLiteral("-o %1 fehlt").arg(commandLine.valueName(QStringLiteral("output"))));
    return commandLine.parser().value(QStringLiteral("output"));
}

QCommandLineOption RegionOption()
{
    return QCommandLineOption(QStringLiteral("region"),
                              QStringLiteral("Nur das Rechteck X,Y,W,H des Bildes (auf das Bild beschnitten)."),
                              QStringLiteral("X,Y,W,H"));
}

std::optional<PixelRegion> RegionArgument(const CommandLine &commandLine)
{
    if (!commandLine.parser().isSet(QStringLiteral("region")))
        return std::nullopt;
    const QString text = commandLine.parser().value(QStringLiteral("region"));
    std::optional<PixelRegion> region = ParseRegion(text);
    if (!region)
        commandLine.refuse(
            QStringLiteral("--region braucht X,Y,W,H mit ganzen Zahlen und W, H größer als 0, nicht \"%1\"").arg(text));
    return region;
}

QCommandLineOption JobsOption()
{
    return QCommandLineOption(QStringList{QStringLiteral("j"), QStringLiteral("jobs")},
                              QStringLiteral("Anzahl der Threads (Vorgabe: alle Kerne)."), QStringLiteral("N"));
}

int JobsArgument(const CommandLine &commandLine)
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return commandLine.intValue(QStringLiteral("jobs"), cores, 1, 1024);
}

QCommandLineOption ForceOption()
{
    return QCommandLineOption(QStringLiteral("force"), QStringLiteral("Eine vorhandene Datei überschreiben."));
}

QList<QCommandLineOption> EntryFormatOptions(const QString &decimalsDefault)
{
    return {QCommandLineOption(QStringLiteral("decimals"),
                               QStringLiteral("Nachkommastellen der Einträge (Vorgabe %1).").arg(decimalsDefault),
                               QStringLiteral("N")),
            QCommandLineOption(QStringLiteral("unit"), QStringLiteral("Einheit der Einträge (Vorgabe °C)."),
                               QStringLiteral("TEXT"), QStringLiteral("°C")),
            QCommandLineOption(QStringLiteral("decimal-point"), QStringLiteral("\".\" statt \",\" als Dezimalzeichen."))};
}

EntryFormat EntryFormatArgument(const CommandLine &commandLine, int decimals)
{
    EntryFormat format;
    format.decimals = commandLine.intValue(QStringLiteral("decimals"), decimals, 0, 9);
    format.decimalPoint = commandLine.parser().isSet(QStringLiteral("decimal-point"));
    format.unit = commandLine.parser().value(QStringLiteral("unit"));
    return format;
}

Picture LoadBitmapForTemperatures(const QString &path)
{
    if (QFileInfo(path).isDir())
        throw FolderNotFile();
    Picture picture = LoadPicture(path);
    if (!picture.isBitmap())
        throw Failure(QStringLiteral("Das Bild ist kein Bitmap, seine Pixel lassen sich nicht lesen"));
    return picture;
}

TemperatureScale LoadScale(const QString &maskPath)
{
    return TemperatureScale(LoadMaskFile(maskPath));
}
