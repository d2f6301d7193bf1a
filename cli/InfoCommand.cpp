// quendral-tool info IMAGE...
#include "analysis/ImageInfoText.h"
#include "cli/CommandLine.h"
#include "cli/CameraOptions.h"
#include "cli/Commands.h"
#include "formats/CameraParticularsText.h"
#include "cli/ToolOptions.h"
#include "model/Failure.h"

namespace {

// A camera's file: its frames, raw image and particulars.
QString CameraFileInfo(const QString &path, const CameraCorrections &corrections)
{
    // Size and kind come from frame 0 alone and stand for the whole file; only the frame count
    // covers the sequence.
    CameraReader reader(path, corrections);
    const FffFrameInfo &first = reader.frameInfo(0);
    // Indexed by the numeric value of the frame's kind, so the order must match that enum, and a
    // kind beyond the fourth needs an entry here before it can be printed.
    static const char *const kKinds[] = {"16 Bit roh", "PNG", "TIFF", "JPEG-LS"};
    QString text = QStringLiteral("Datei: %1\nWärmebildkamera, Bilder: %2\nRohbild: %3 × %4 Pixel (%5)\n")
                       .arg(path)
                       .arg(reader.frameCount())
                       .arg(first.width)
                       .arg(first.height)
                       .arg(QLatin1String(kKinds[int(first.kind)]));
    CameraParticulars particulars = reader.particulars(0);
    // The sequence as a whole: the time of its first frame.
    particulars.frames = 1;
    return text + CameraParticularsText(particulars);
}

// Handles the images in order and goes on after a failure: with three images and an unreadable
// second, the first and third are still printed and the result is kExitFailedFile.
int RunInfo(const QStringList &images, const CameraCorrections &corrections)
{
    int exitCode = kExitOk;
    bool firstBlock = true;
    for (const QString &path : images) {
        // Each image gets its own FailureOf, which turns a failure into text and so keeps it from
        // ending the loop.
        const QString failure = FailureOf([&] {
            if (IsCameraFile(path)) {
                PrintOut((firstBlock ? QString() : QStringLiteral("\n")) + CameraFileInfo(path, corrections) + u'\n');
                // Cleared only after a block has been printed, so a failed first image leaves no
                // stray blank line before the next one.
                firstBlock = false;
                return;
            }
            const Picture picture = LoadToolPicture(path);
            // Stays empty for a picture that is not a bitmap; ImageInfoText receives it either
            // way.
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
                            QStringLiteral("Zeigt für jedes Bild Datei, Größe, Bits pro Pixel, Farben und Grauwerte;\n"
                                           "für die Datei einer Wärmebildkamera Bilder, Kamera, Aufnahmezeit und "
                                           "Parameter."));
    commandLine.addOptions(CameraParameterOptions());
    if (!commandLine.parse(arguments))
        return HelpShown();
    const QStringList images = RequiredImages(commandLine);
    // Only the camera part of the matrix input is used, hence the default ValueTransform.
    const CameraCorrections corrections = MatrixInputArgument(commandLine, ValueTransform()).camera;
    // Captured by value, because the job runs after this function and its command line are gone.
    return Job{[images, corrections] { return RunInfo(images, corrections); }};
}
