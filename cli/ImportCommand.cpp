// quendral-tool import MATRIX... -o OUT (--mask TABLE.tm | --mask-each) [...]
#include "formats/MatrixFormats.h"
#include "cli/Commands.h"
#include "cli/ImportRun.h"
#include "cli/OptionValues.h"
#include "cli/ToolOptions.h"
#include "cli/CameraOptions.h"
#include "model/QuotedText.h"

#include <QFileInfo>
#include <QSet>
#include <limits>

namespace {

// Reads --frame as a number from 1 or the word for all frames. Without the option the choice stays
// as constructed, which Summary tells apart from an explicit --frame 1 when it mentions the frames
// not read.
FrameChoice FrameArgument(const CommandLine &commandLine)
{
    FrameChoice choice;
    if (!commandLine.parser().isSet(QStringLiteral("frame")))
        return choice;
    const QString given = commandLine.parser().value(QStringLiteral("frame"));
    if (given == AllFramesWord()) {
        choice.kind = FrameChoice::Kind::All;
        return choice;
    }
    // Checks the form only. A number beyond a file's frames is found when that file is open, in
    // ForEachChosenFrame.
    const std::optional<int> number = WholeNumberValue(given, 1, std::numeric_limits<int>::max());
    if (!number)
        commandLine.refuse(QStringLiteral("--frame braucht eine Bildnummer ab 1 oder %1, nicht %2").arg(AllFramesWord(), QuotedText(given)));
    choice.number = *number;
    choice.kind = FrameChoice::Kind::One;
    return choice;
}

// Two inputs must not end up in one bitmap.
void RefuseSharedOutputs(const CommandLine &commandLine, const ImportRequest &request)
{
    // Folder outputs are named after the input's base name, so a/scan.csv and b/scan.csv would
    // both become scan.bmp. This is refused while parsing, before any matrix is read.
    QSet<QString> outputs;
    for (const QString &input : request.inputs) {
        // Frame 1 is enough for the comparison: the frame's suffix is added to the base name in
        // the same way for each input, so equal names already meet there.
        const QString output = PictureOutput(request, input, 1);
        if (outputs.contains(output))
            commandLine.refuse(QStringLiteral("Zwei Eingaben ergäben dieselbe Ausgabe %1").arg(output));
        outputs.insert(output);
    }
}

} // namespace

// Turns the arguments into an ImportRequest and a job that runs it. Values that make no sense
// together are refused here with the usage; the matrices are read and the outputs written by
// RunImport.
Job ParseImport(const Subcommand &command, const QStringList &arguments)
{
    CommandLine commandLine(
        command,
        QStringLiteral("Macht aus Temperaturmatrizen 8-Bit-Graubilder (.bmp) und eine Temperaturmaske, die sie\n"
                       "genau zurückliest: Grauwert 0 bis 254 teilen den Bereich gleichmäßig, 255 heißt keine\n"
                       "Temperatur. Ein Bild: AUSGABE ist die .bmp-Datei; mehrere Eingaben, --frame %1 oder\n"
                       "AUSGABE mit \"/\" am Ende: ein Ordner, jedes Bild trägt den Namen seiner Eingabe.\n"
                       "Formate (erkannt am Inhalt, Textdateien nach der Endung):\n  ")
                .arg(AllFramesWord())
            + MatrixFormatDescriptions().join(QStringLiteral("\n  ")));
    commandLine.addOption(OutputOption(QStringLiteral("AUSGABE"), QStringLiteral("Die .bmp-Datei oder der Ordner.")));
    commandLine.addOption(MaskOption());
    commandLine.addOption(QCommandLineOption(
        QStringLiteral("mask-each"),
        QStringLiteral("Statt einer Maske für alle: je Bild seine eigene über seinen eigenen Bereich, NAME.tm neben\n"
                       "NAME.bmp; stats, export und report nehmen sie, wenn --mask fehlt.")));
    commandLine.addOptions(
        RangeOptions(QStringLiteral("Temperatur von Grauwert 0 (mit --max; Vorgabe: die kleinste der Eingaben)."),
                     QStringLiteral("Temperatur von Grauwert 254 (mit --min; Vorgabe: die größte der Eingaben).")));
    commandLine.addOptions(
        EntryFormatOptions(QStringLiteral("die wenigsten, mit denen benachbarte Grauwerte verschieden lauten")));
    commandLine.addOption(QCommandLineOption(QStringLiteral("scale"),
                                             QStringLiteral("Temperatur = A · Wert + B: der Faktor A (Vorgabe 1)."),
                                             QStringLiteral("A")));
    commandLine.addOption(QCommandLineOption(QStringLiteral("offset"), QStringLiteral("Der Summand B (Vorgabe 0)."),
                                             QStringLiteral("B")));
    commandLine.addOption(QCommandLineOption(
        QStringLiteral("frame"), QStringLiteral("Aus Dateien mit mehreren Bildern Bild N (ab 1) oder alle (Vorgabe: das erste)."),
        QStringLiteral("N|%1").arg(AllFramesWord())));
    commandLine.addOption(RawLayoutOption());
    commandLine.addOptions(CameraParameterOptions());
    commandLine.addOption(ForceOption());
    commandLine.addOption(JobsOption());
    if (!commandLine.parse(arguments))
        return HelpShown();

    ImportRequest request;
    request.inputs = commandLine.parser().positionalArguments();
    if (request.inputs.isEmpty())
        commandLine.refuse(QStringLiteral("Keine Matrixdatei angegeben"));
    request.output = RequiredOutput(commandLine);
    request.tablePerPicture = commandLine.parser().isSet(QStringLiteral("mask-each"));
    // Has to come before the mask is required: with --mask-each there is no common table, and
    // request.table stays empty.
    if (request.tablePerPicture && commandLine.parser().isSet(QStringLiteral("mask")))
        commandLine.refuse(QStringLiteral("--mask und --mask-each schließen einander aus"));
    if (!request.tablePerPicture)
        request.table = RequiredMask(commandLine);
    request.range = RangeArgument(commandLine);
    request.format = EntryFormatArgument(commandLine, 1);
    // Kept apart from the format because LevelsOf must know whether the decimals are the user's.
    // If they are not, it replaces them with the fewest that keep neighbouring grey levels
    // distinct.
    request.decimalsGiven = commandLine.parser().isSet(QStringLiteral("decimals"));
    // Unlike in export, scale and offset are accepted for any matrix format and not only with
    // --raw.
    request.input = MatrixInputArgument(commandLine, ValueTransform{commandLine.numberValue(QStringLiteral("scale"), 1),
                                                                    commandLine.numberValue(QStringLiteral("offset"), 0)});
    request.frames = FrameArgument(commandLine);
    request.force = commandLine.parser().isSet(QStringLiteral("force"));
    request.jobs = JobsArgument(commandLine);
    // The slash marks a folder that need not exist yet; isDir catches an existing one named
    // without it. Inputs and frames are already set at this point, and the checks below rely on
    // all three through makesFolder.
    request.outputIsFolder = request.output.endsWith(u'/') || QFileInfo(request.output).isDir();
    // The suffix is compared in lower case, so scan.BMP passes. A folder's name needs no suffix,
    // since the pictures in it get theirs from PictureOutput.
    if (!request.makesFolder() && QFileInfo(request.output).suffix().toLower() != u"bmp")
        commandLine.refuse(QStringLiteral("Ein Bild wird eine .bmp-Datei: -o %1 endet nicht auf .bmp").arg(request.output));
    // Comes last because PictureOutput builds the names from the output, the frame choice and the
    // folder decision.
    RefuseSharedOutputs(commandLine, request);
    // The job holds a copy of the request, which outlives this function.
    return Job{[request] { return RunImport(request); }};
}
