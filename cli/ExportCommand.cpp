// quendral-tool export IMAGE [--mask MASK.tm] -o OUT [...]
#include "measurements/PixelRegion.h"
#include "formats/ExportFormats.h"
#include "formats/MatrixFormats.h"
#include "formats/TemperatureExport.h"
#include "cli/CameraOptions.h"
#include "cli/Commands.h"
#include "cli/ToolOptions.h"
#include "model/Failure.h"
#include "model/GreyKeys.h"

namespace {

// All that a run needs, gathered by ParseExport. The job keeps its own copy, so nothing in it may
// point back to the command line.
struct ExportRequest
{
    QString image;
    // When this is empty, RunExport names the image if loading the scale fails.
    QString mask;
    QString output;
    std::optional<PixelRegion> region;
    ExportOptions options;
    // A camera's file or a headerless raw file: read directly, no mask.
    bool direct = false;
    MatrixInput input;
    // Counted from 1, as the user gives it. Only RunDirectExport reads it, since a bitmap has no
    // frames.
    int frame = 1;
    bool force = false;
};

// The exact temperatures of a frame of a camera's or raw file.
int RunDirectExport(const ExportRequest &request)
{
    // The file a failure is blamed on. It is the input until the matrix is read and clipped, then
    // the output, so each change of it must stay ahead of the step it speaks for.
    QString current = request.image;
    const QString failure = FailureOf([&] {
        const std::unique_ptr<MatrixReader> reader = OpenMatrixInput(request.image, request.input);
        // Frame 4 of a file with 3 is refused here, before the reader is asked for an index it
        // does not have.
        if (request.frame > reader->frameCount())
            throw NoSuchFrame(reader->frameCount(), request.frame);
        // The reader counts frames from 0, so frame 1 is index 0.
        const TemperatureMatrix matrix = reader->frame(request.frame - 1);
        // The region can be clipped only now, because the matrix's size is known only from the
        // file.
        const QRect clipped = ClipRegion(request.region, QSize(matrix.width(), matrix.height()));
        current = request.output;
        CheckOutputTarget(request.output, request.force);
        ExportMatrixTemperatures(matrix, clipped, request.options, request.output, request.force);
    });
    if (!failure.isEmpty()) {
        ReportFileFailure(current, failure);
        return kExitFailedFile;
    }
    return kExitOk;
}

int RunExport(const ExportRequest &request)
{
    // Each step names the file it failed on; a picture's own table is named
    // in the text of its failure.
    QString current = request.mask.isEmpty() ? request.image : request.mask;
    const QString failure = FailureOf([&] {
        // The scale comes before the picture, which matches the first value of current: the mask
        // if one is named, else the image. From the next line on, failures belong to the image.
        const TemperatureScale scale = LoadPictureScale(request.mask, request.image);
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

// Checks the whole command line and returns a job that does the export when it is run. No output
// is written here. Contradictions between options are refused as usage errors, while failures in
// reading or writing files come up in the job.
Job ParseExport(const Subcommand &command, const QStringList &arguments)
{
    CommandLine commandLine(
        command,
        QStringLiteral("Schreibt die Temperatur jedes Pixels; das Format folgt der Endung von AUSGABE:\n%1.\n"
                       "Die Datei einer Wärmebildkamera (%2, erkannt am Inhalt) und mit --raw\n"
                       "Rohdaten ohne Kopf werden ohne Maske gelesen: jede Temperatur genau.")
            .arg(ExportFormatsHelp(), CameraFileExtensions()));
    commandLine.addOption(PictureMaskOption());
    commandLine.addOption(OutputOption(QStringLiteral("AUSGABE"), QStringLiteral("Ausgabedatei.")));
    commandLine.addOption(RegionOption());
    commandLine.addOption(QCommandLineOption(QStringLiteral("decimal-comma"),
                                             QStringLiteral("Text: \";\" zwischen den Feldern, \",\" als Dezimalzeichen.")));
    commandLine.addOption(PaletteChoice().option());
    commandLine.addOptions(ScaleRangeOptions());
    commandLine.addOption(QCommandLineOption(QStringLiteral("frame"),
                                             QStringLiteral("Aus einer Folge Bild N (ab 1; Vorgabe: das erste)."),
                                             QStringLiteral("N")));
    commandLine.addOption(RawLayoutOption());
    commandLine.addOption(QCommandLineOption(QStringLiteral("scale"),
                                             QStringLiteral("Mit --raw: Temperatur = A · Wert + B, der Faktor A."),
                                             QStringLiteral("A")));
    commandLine.addOption(QCommandLineOption(QStringLiteral("offset"), QStringLiteral("Mit --raw: der Summand B."),
                                             QStringLiteral("B")));
    commandLine.addOptions(CameraParameterOptions());
    commandLine.addOption(ForceOption());
    // Every option must have been added by now. False means that the help is already printed and
    // there is nothing to run.
    if (!commandLine.parse(arguments))
        return HelpShown();
    const QStringList images = RequiredImages(commandLine);
    if (images.size() != 1)
        commandLine.refuse(QStringLiteral("export nimmt genau ein Bild"));
    ExportRequest request;
    request.image = images.first();
    // The defaults 1 and 0 leave values as they are. With --scale 0.1 --offset -20, a raw value of
    // 500 becomes 50 - 20 = 30.
    request.input = MatrixInputArgument(commandLine, ValueTransform{commandLine.numberValue(QStringLiteral("scale"), 1),
                                                                    commandLine.numberValue(QStringLiteral("offset"), 0)});
    // With --raw the file is not probed for a camera's format, so the user's word wins over the
    // content.
    request.direct = request.input.raw || IsCameraFile(request.image);
    const bool transformed =
        commandLine.parser().isSet(QStringLiteral("scale")) || commandLine.parser().isSet(QStringLiteral("offset"));
    // Tests whether the options were given, not their values: --scale 1 without --raw is refused
    // too, although it would change nothing.
    if (transformed && !request.input.raw)
        commandLine.refuse(QStringLiteral("--scale und --offset gelten nur mit --raw"));
    // Only the lower bound means anything here; whether the file has that many frames shows in
    // RunDirectExport.
    request.frame = commandLine.intValue(QStringLiteral("frame"), 1, 1, std::numeric_limits<int>::max());
    // A plain picture is read through a mask, where a frame number or a camera parameter would
    // have no effect. They are refused rather than ignored, and only in this case is a mask looked
    // for.
    if (!request.direct) {
        QStringList directOnly{QStringLiteral("frame")};
        for (const CameraParameterKey &key : kCameraParameterKeys)
            directOnly << QLatin1String(key.key);
        for (const QString &name : directOnly) {
            if (commandLine.parser().isSet(name))
                commandLine.refuse(QStringLiteral("--%1 gilt nur für die Datei einer Wärmebildkamera").arg(name));
        }
        request.mask = OptionalMask(commandLine);
    }
    request.output = RequiredOutput(commandLine);
    request.region = RegionArgument(commandLine);
    request.options.decimalComma = commandLine.parser().isSet(QStringLiteral("decimal-comma"));
    request.options.palette = PaletteChoice().value(commandLine);
    request.options.range = RangeArgument(commandLine);
    request.force = commandLine.parser().isSet(QStringLiteral("force"));
    // A pointer because the format is found inside the try but needed after it. An unknown
    // extension ends in refuse, which throws, so past the catch the pointer is set.
    const ExportFormat *format = nullptr;
    try {
        format = &ExportFormatOf(request.output);
    } catch (const Failure &failure) {
        commandLine.refuse(failure.message());
    }
    // A range sets the ends of a colour scale, so it needs a format that draws one.
    if (request.options.range && !format->drawsText)
        commandLine.refuse(
            QStringLiteral("--min und --max gelten nur für ein Falschfarbenbild (%1)").arg(PictureExtensions()));
    // The request is captured by value because this function's local is gone when the job runs.
    if (request.direct)
        return Job{[request] { return RunDirectExport(request); }, format->drawsText};
    return Job{[request] { return RunExport(request); }, format->drawsText};
}
