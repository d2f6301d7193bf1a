// quendral-tool info IMAGE...
#include "analysis/ImageInfoText.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ToolOptions.h"
#include "model/Failure.h"

namespace {

int RunInfo(const QStringList &images)
{
    int exitCode = kExitOk;
    bool firstBlock = true;
    for (const QString &path : images) {
        const QString failure = FailureOf([&] {
            const Picture picture = LoadToolPicture(path);
            std::optional<ColourCensus> census;
            if (picture.isBitmap())
                census = TakeColourCensus(picture.image);
            PrintOut((firstBlock ? QString() : QStringLiteral("\n")) + ImageInfoText(picture, census) + u'\n');
            firstBlock = false;
        });
        if (!failure.isEmpty()) {
            ReportFileFailure(path, failure);
            exitCode = kExitFailedFile;
        }
    }
    return exitCode;
}

} // namespace

Job ParseInfo(const Subcommand &command, const QStringList &arguments)
{
    CommandLine commandLine(command,
                            QStringLiteral("Zeigt für jedes Bild Datei, Größe, Bits pro Pixel, Farben und Grauwerte."));
    if (!commandLine.parse(arguments))
        return HelpShown();
    const QStringList images = RequiredImages(commandLine);
    return Job{[images] { return RunInfo(images); }};
}
