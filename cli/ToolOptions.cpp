/*
 * Builds the command-line options that subcommands share, reads their values back after parsing,
 * and loads the masks, pictures and measurements they name. An option and its reader are tied only
 * by the option's name, so a name changed in one must change in the other. Bad values end in
 * refuse(), a usage error, while unreadable files surface as Failure. Measurements pass through
 * both stages: MeasurementArguments() turns option values into a request, which LoadMeasurements()
 * later merges with the measurement file into one checked plan. Temperature tables are read
 * through LoadScale(), which first finishes interrupted writes.
 */
#include "cli/ToolOptions.h"

#include "measurements/MeasurementWords.h"
#include "cli/OptionValues.h"
#include "analysis/TemperatureText.h"
#include "formats/StagedSet.h"
#include "model/BitmapLoader.h"
#include "model/Failure.h"
#include "model/IoFailure.h"
#include "model/MaskTransfer.h"
#include "formats/PictureTable.h"

#include <QFileInfo>
#include <thread>

QStringList RequiredImages(const CommandLine &commandLine)
{
    const QStringList images = commandLine.parser().positionalArguments();
    if (images.isEmpty())
        commandLine.refuse(QStringLiteral("Kein Bild angegeben"));
    return images;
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

// Has the same option name as MaskOption(), so a command can register only one of the two; this
// one goes with OptionalMask().
QCommandLineOption PictureMaskOption()
{
    return QCommandLineOption(
        QStringLiteral("mask"),
        QStringLiteral("Temperaturmaske (.tm) für alle Bilder (Vorgabe: je Bild seine eigene daneben, NAME.tm)."),
        QStringLiteral("MASK.tm"));
}

// The empty result is a signal of its own: TableOf() and LoadPictureScale() then turn to the
// picture's own table, and LoadSharedInputs() leaves the scale unset.
QString OptionalMask(const CommandLine &commandLine)
{
    return commandLine.parser().value(QStringLiteral("mask"));
}

QCommandLineOption OutputOption(const QString &valueName, const QString &description)
{
    return QCommandLineOption(QStringList{QStringLiteral("o"), QStringLiteral("output")}, description, valueName);
}

QString RequiredOutput(const CommandLine &commandLine)
{
    // Asking for the long name covers -o too, since both are names of one option. The message
    // shows the value name the command gave to OutputOption(), so it differs from command to
    // command.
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

// nullopt means that --region was not given, never that it was malformed: a text that
// ParseRegion() cannot read is refused here.
std::optional<PixelRegion> RegionArgument(const CommandLine &commandLine)
{
    if (!commandLine.parser().isSet(QStringLiteral("region")))
        return std::nullopt;
    const QString text = commandLine.parser().value(QStringLiteral("region"));
    std::optional<PixelRegion> region = ParseRegion(text);
    if (!region)
        commandLine.refuse(
            QStringLiteral("--region braucht X,Y,W,H mit ganzen Zahlen und W, H größer als 0, nicht %1").arg(QuotedText(text)));
    return region;
}

QCommandLineOption JobsOption()
{
    return QCommandLineOption(QStringList{QStringLiteral("j"), QStringLiteral("jobs")},
                              QStringLiteral("Anzahl der Threads (Vorgabe: alle Kerne)."), QStringLiteral("N"));
}

int JobsArgument(const CommandLine &commandLine)
{
    // hardware_concurrency() may return 0 when the number of cores is unknown; the default is then
    // 1 thread.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return commandLine.intValue(QStringLiteral("jobs"), cores, 1, 1024);
}

QCommandLineOption ForceOption()
{
    return QCommandLineOption(QStringLiteral("force"), QStringLiteral("Vorhandene Ausgabedateien ersetzen (ohne --force bleibt jede, wie sie ist)."));
}

QString ChoicesWithDefault(const QStringList &words)
{
    // Marks a copy, so the caller's list stays as it is. The list must not be empty, because
    // first() needs an element.
    QStringList listed = words;
    listed.first() += QStringLiteral(" (Vorgabe)");
    return OneOf(listed);
}

const ChoiceOption<Palette> &PaletteChoice()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the option and its value come from the same list of palettes.
    static const ChoiceOption<Palette> choice(
        QStringLiteral("palette"),
        QStringLiteral("Farbskala des Falschfarbenbilds: %1.").arg(ChoicesWithDefault(WordsOf(kPalettes))), kPalettes,
        QStringLiteral("Unbekannte Palette"));
    return choice;
}

QList<QCommandLineOption> RangeOptions(const QString &lowDescription, const QString &highDescription)
{
    return {QCommandLineOption(QStringLiteral("min"), lowDescription, QStringLiteral("LO")),
            QCommandLineOption(QStringLiteral("max"), highDescription, QStringLiteral("HI"))};
}

QList<QCommandLineOption> ScaleRangeOptions()
{
    return RangeOptions(QStringLiteral("Untere Temperatur der Farbskala (mit --max; Vorgabe: die tiefste im Bild)."),
                        QStringLiteral("Obere Temperatur der Farbskala (mit --min; Vorgabe: die höchste im Bild)."));
}

namespace {

// A temperature without a unit, with "," or "." as decimal mark.
double TemperatureArgument(const CommandLine &commandLine, const QString &option)
{
    // Relies on refuse() not returning: the optional is dereferenced below without another check.
    const QString text = commandLine.parser().value(option);
    const std::optional<double> temperature = TemperatureValue(text);
    if (!temperature)
        commandLine.refuse(
            QStringLiteral("--%1 braucht eine Temperatur (Zahl mit \",\" oder \".\"), nicht %2").arg(option, QuotedText(text)));
    return *temperature;
}

} // namespace

std::optional<TemperatureRange> RangeArgument(const CommandLine &commandLine)
{
    const bool low = commandLine.parser().isSet(QStringLiteral("min"));
    const bool high = commandLine.parser().isSet(QStringLiteral("max"));
    if (!low && !high)
        return std::nullopt;
    // One end alone is refused before either text is parsed; otherwise the missing one would be
    // reported as a malformed temperature instead of a missing option.
    if (low != high)
        commandLine.refuse(QStringLiteral("--min und --max gehören zusammen"));
    // The braces evaluate from left to right, so when both texts are malformed the message is
    // about --min.
    const TemperatureRange range{TemperatureArgument(commandLine, QStringLiteral("min")),
                                 TemperatureArgument(commandLine, QStringLiteral("max"))};
    // Written as a negation so that equal ends, such as 20 and 20, are refused, and so would be
    // any pair that does not compare, such as one with NaN.
    if (!(range.lowest < range.highest))
        commandLine.refuse(QStringLiteral("--min muss unter --max liegen"));
    return range;
}

namespace {

// The isotherm leaves the switch and takes the text after it, so the function returns a text on
// every path.
QString Described(MeasurementKind kind)
{
    switch (kind) {
    case MeasurementKind::Spot:
        return QStringLiteral("Messpunkt: Pixel X,Y oder Kreis mit Radius R");
    case MeasurementKind::Box:
        return QStringLiteral("Messrechteck: Höchst-, Tiefst- und Mittelwert");
    case MeasurementKind::Line:
        return QStringLiteral("Messlinie von X1,Y1 nach X2,Y2 mit Temperaturprofil");
    case MeasurementKind::Delta:
        return QStringLiteral("Differenz der Werte zweier Messungen A und B");
    case MeasurementKind::Isotherm:
        break;
    }
    return QStringLiteral("Isotherme: Pixel von LO bis HI oder ab LO, gefärbt, ihr Anteil am Bild und je Rechteck");
}

// What the kind's option measures and the names it gives: "(Namen S1, S2, …)".
QString OptionDescription(MeasurementKind kind)
{
    return QStringLiteral("%1 (Namen %2, %3, …).").arg(Described(kind), DefaultName(kind, 1), DefaultName(kind, 2));
}

// One line of a measurement file for each kind, as the help shows them.
QString MeasurementFileExample()
{
    const auto word = [](MeasurementKind kind) { return NamesOf(kind).word; };
    const QString spot = DefaultName(MeasurementKind::Spot, 1);
    // All seven texts go into a single arg() call, which fills the places in one pass. %2, the
    // spot's name, is used twice: with S1 as that name, the last entry reads Motor-S1, the
    // difference between the box and the spot defined before it.
    return QStringLiteral("%1 %2 40,20 / %3 Motor 10,10,50,30 / %4 %5 0,60,159,60 / %6 %7 Motor-%2")
        .arg(word(MeasurementKind::Spot), spot, word(MeasurementKind::Box), word(MeasurementKind::Line),
             DefaultName(MeasurementKind::Line, 1), word(MeasurementKind::Delta), DefaultName(MeasurementKind::Delta, 1));
}

} // namespace

void AddMeasurementOptions(CommandLine &commandLine)
{
    // The option's name is the kind's word, the same word under which MeasurementArguments()
    // fetches the values. Repeats are allowed here because each use adds a measurement; --measure
    // below is added without that permission.
    for (MeasurementKind kind : kMeasurementKinds)
        commandLine.addOption(QCommandLineOption(NamesOf(kind).word, OptionDescription(kind), MeasurementOptionForm(kind)),
                              CommandLine::Repeats::Allowed);
    commandLine.addOption(QCommandLineOption(
        QStringLiteral("measure"),
        QStringLiteral("Messungen aus einer Datei, eine je Zeile: %1; ihre Wörter stehen oben.").arg(MeasurementFileExample()),
        QStringLiteral("DATEI")));
}

// The mask comes first, and its failure ends the call with the plan untouched. If the measurements
// fail, the scale may already be filled, so a caller must go by the result and not by whether the
// scale is set.
bool LoadSharedInputs(const QString &mask, const MeasurementRequest &measurements,
                      std::optional<TemperatureScale> &scale, MeasurementPlan &plan)
{
    if (!mask.isEmpty()) {
        const QString failure = FailureOf([&] { scale.emplace(LoadScale(mask)); });
        if (!failure.isEmpty()) {
            ReportFileFailure(mask, failure);
            return false;
        }
    }
    // A failed check of the merged plan is reported under the measurement file's name as well,
    // since LoadMeasurements() both reads and checks.
    const QString failure = FailureOf([&] { plan = LoadMeasurements(measurements); });
    if (!failure.isEmpty()) {
        ReportFileFailure(measurements.file, failure);
        return false;
    }
    return true;
}

void WarnOfUnusedSections(const MeasurementRequest &request, const MeasurementPlan &plan, const QStringList &pictures)
{
    // The line number is filled in before the picture's name, so a percent sign in the name is not
    // taken for a place to fill. Nothing is returned: the warning does not stop the run.
    for (const PictureSection *section : SectionsWithoutPicture(plan, pictures))
        ReportFileFailure(request.file, QStringLiteral("Zeile %1: Warnung: kein Bild %2 angegeben, der Abschnitt bleibt unbenutzt")
                                            .arg(section->line)
                                            .arg(QuotedText(section->picture)));
}

QString MeasurementFileHelp()
{
    // The word and its form take the first 30 columns, which leaves 70 for the meaning.
    constexpr qsizetype kFormWidth = 30;
    constexpr qsizetype kLineWidth = 100;
    QString text = QStringLiteral("\n\nDie Messdatei (--measure): je Zeile ein Wort und was ihm folgt; \"#\" beginnt eine\n"
                                  "Anmerkung bis zum Ende der Zeile.\n");
    for (const FileWord &word : MeasurementFileWords()) {
        // The meaning wrapped beside the word and its form.
        QStringList lines{QString()};
        for (const QString &part : word.meaning.split(u' ')) {
            // The 1 is the space before the next word: after 64 characters a word of 5 still fits
            // (70), one of 6 starts a new line (71). The test for an empty line keeps a word
            // longer than 70 from leaving a blank line before it; it is not broken up.
            if (!lines.last().isEmpty() && lines.last().size() + 1 + part.size() > kLineWidth - kFormWidth)
                lines << QString();
            lines.last() += (lines.last().isEmpty() ? QString() : QStringLiteral(" ")) + part;
        }
        // leftJustified() pads but does not cut, so a long form pushes its first line to the right
        // while the following lines stay at column 30.
        text += (QStringLiteral("  ") + word.word + u' ' + word.form).leftJustified(kFormWidth)
                + lines.join(u'\n' + QString(kFormWidth, u' ')) + u'\n';
    }
    const SeverityScheme &scheme = DefaultSeverityScheme();
    text += QStringLiteral("Ohne class gelten die Klassen der Elektrothermografie, ΔT in K:\n");
    for (qsizetype i = 0; i < scheme.classes.size(); ++i)
        text += QStringLiteral("  Klasse %1: %2, %3\n")
                    .arg(scheme.classes[i].name, ClassRangeText(scheme, i, QStringLiteral("K")), scheme.classes[i].action);
    text += QStringLiteral("  %1: kein Befund").arg(BelowClassesText(scheme, QStringLiteral("K")));
    return text;
}

MeasurementRequest MeasurementArguments(const CommandLine &commandLine)
{
    MeasurementRequest request;
    request.file = commandLine.parser().value(QStringLiteral("measure"));
    // The measurements are grouped by kind, in the order of kMeasurementKinds, and only within a
    // kind do they keep their order on the command line.
    for (MeasurementKind kind : kMeasurementKinds) {
        const QString word = NamesOf(kind).word;
        for (const QString &value : commandLine.parser().values(word)) {
            const std::optional<Measurement> measurement = ParseMeasurementOption(kind, value);
            if (!measurement)
                commandLine.refuse(QStringLiteral("--%1 braucht %2, nicht %3").arg(word, MeasurementOptionForm(kind), QuotedText(value)));
            request.fromOptions << *measurement;
        }
    }
    // Without a file the options stand alone and are checked now.
    if (request.file.isEmpty()) {
        try {
            // A failure here becomes a usage error. With a file this check is left to CheckPlan()
            // in LoadMeasurements(), once the options have joined the file's measurements.
            CompleteMeasurements(request.fromOptions);
        } catch (const Failure &failure) {
            commandLine.refuse(failure.message());
        }
    }
    return request;
}

MeasurementPlan LoadMeasurements(const MeasurementRequest &request)
{
    MeasurementPlan plan;
    // Loading assigns the whole plan, so it has to come before the options are appended;
    // CheckPlan() comes last so that it sees both.
    if (!request.file.isEmpty())
        plan = LoadMeasurementFile(request.file);
    plan.common += request.fromOptions;
    CheckPlan(plan);
    return plan;
}

QList<QCommandLineOption> EntryFormatOptions(const QString &decimalsDefault)
{
    // --unit carries its default in the option itself, so value() yields °C when it is not given.
    // The default of --decimals differs by command and is passed to EntryFormatArgument() instead;
    // the text here only describes it, and the two must agree.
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
    // An entry is written to be read back as a temperature; a unit the
    // table's reader takes for anything else (a word, a line break) is
    // refused before it gets into a table.
    const std::optional<TemperatureReading> reading = ParseTemperatureText(EntryText(-12, format));
    // The sample must come back as exactly -12, which a double holds without rounding. The last
    // test compares presence, not spelling: a unit that was given must be recognised as one, and a
    // unit of blanks only must be read as none.
    if (!reading || reading->value != -12 || reading->unit.isEmpty() != format.unit.trimmed().isEmpty()) {
        QString shown;
        // Control characters are shown as hex codes, so a line break appears as \x0a and does not
        // split the message.
        for (const QChar c : format.unit)
            shown += c.unicode() < 0x20 || c.unicode() == 0x7f ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'))
                                                                : QString(c);
        commandLine.refuse(QStringLiteral("--unit braucht eine Einheit, die ein Eintrag als Temperatur nennt (°C, C, K, °F "
                                          "oder keine), nicht \"%1\"")
                               .arg(shown));
    }
    return format;
}

void RequireInputFile(const QString &path)
{
    if (QFileInfo(path).isDir())
        throw FolderNotFile();
    // Opened only as a test: the file is closed again when the function returns, and nothing is
    // read from it.
    QFile file(path);
    RequireIoSuccess([&file] { return file.open(QIODevice::ReadOnly); });
}

Picture LoadToolPicture(const QString &path)
{
    if (QFileInfo(path).isDir())
        throw FolderNotFile();
    return LoadPicture(path);
}

Picture LoadBitmapForTemperatures(const QString &path)
{
    Picture picture = LoadToolPicture(path);
    if (!picture.isBitmap())
        throw Failure(QStringLiteral("Das Bild ist kein Bitmap, seine Pixel lassen sich nicht lesen"));
    return picture;
}

TemperatureScale LoadScale(const QString &maskPath)
{
    // An import into this table that was interrupted is finished first, so
    // that the table and its pictures are one set.
    FinishInterruptedSets(maskPath);
    return TemperatureScale(LoadMaskFile(maskPath));
}

QString TableOf(const QString &mask, const QString &picturePath)
{
    return mask.isEmpty() ? PictureTablePath(picturePath) : mask;
}

// A named mask is loaded directly and its failures pass on unchanged. For the picture's own table,
// the test for its existence must follow the finishing of interrupted runs, which can still change
// the files beside the picture.
TemperatureScale LoadPictureScale(const QString &mask, const QString &picturePath)
{
    const QString table = TableOf(mask, picturePath);
    if (!mask.isEmpty())
        return LoadScale(table);
    // A run that wrote own tables here and was interrupted is finished
    // first, so that the picture and its table are of one run.
    FinishInterruptedSets(PictureTablesAnchor(picturePath));
    if (!QFileInfo::exists(table))
        throw Failure(QStringLiteral("Keine Temperaturmaske: %1 fehlt neben dem Bild, und --mask ist nicht angegeben")
                          .arg(QFileInfo(table).fileName()));
    // Only failures of LoadScale() get the table's name in front; those from finishing the
    // picture's set above pass through as they are.
    try {
        return LoadScale(table);
    } catch (const Failure &failure) {
        // Reported for the picture: the text names its table.
        throw Failure(QStringLiteral("%1: %2").arg(QFileInfo(table).fileName(), failure.message()));
    }
}
