// quendral-tool info IMAGE...
#include "analysis/ImageInfoText.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "model/BitmapLoader.h"
#include "model/Failure.h"

int RunInfo(const QStringList &arguments)
{
    CommandLine commandLine(QStringLiteral("info BILD..."),
                            QStringLiteral("Zeigt für jedes Bild Datei, Größe, Bits pro Pixel, Farben und Grauwerte."));
    if (!commandLine.parse(arguments))
        return kExitOk;
    const QStringList images = commandLine.parser().positionalArguments();
    if (images.isEmpty())
        commandLine.refuse(QStringLiteral("Kein Bild angegeben"));

    int exitCode = kExitOk;
    bool firstBlock = true;
    for (const QString &path : images) {
        try {
            const Picture picture = LoadPicture(path);
            std::optional<ColourCensus> census;
            if (picture.isBitmap())
                census = TakeColourCensus(picture.image);
            PrintOut((firstBlock ? QString() : QStringLiteral("\n")) + ImageInfoText(picture, census) + u'\n');
            firstBlock = false;
        } catch (const Failure &failure) {
            ReportFileFailure(path, failure.message());
            exitCode = kExitFailedFile;
        }
    }
    return exitCode;
}
