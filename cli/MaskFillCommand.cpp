// quendral-tool mask fill GREY=TEMP... -o MASK.tm [...]
#include "analysis/TableBuilder.h"
#include "cli/Commands.h"
#include "cli/OptionValues.h"
#include "cli/ToolOptions.h"
#include "formats/StagedFile.h"
#include "model/Failure.h"
#include "model/MaskTransfer.h"
#include "model/QuotedText.h"
#include "model/MaskFile.h"

#include <QLocale>

namespace {

// The words in the help text come from NamesOf, so the help follows the names when these change.
const ChoiceOption<FitKind> kFit(
    QStringLiteral("fit"),
    QStringLiteral("%1 (Vorgabe): linear zwischen benachbarten Punkten; %2: eine Ausgleichsgerade.")
        .arg(NamesOf(FitKind::Piecewise).word, NamesOf(FitKind::Line).word),
    kFitKinds,
    QStringLiteral("Unbekannte Anpassung"));

// Writes the finished table and, for a fitted line, prints its figures. The figures come after
// publishing, so a failed write reports only the failure.
int WriteTable(const BuiltTable &table, const QString &output, bool force)
{
    const QString failure = FailureOf([&] {
        // The order matters: the target is checked before anything is written, and publish comes
        // last, so a failure while writing or finishing skips it.
        CheckOutputTarget(output, force);
        StagedFile file(output);
        // The writer asks for entries by grey level; a uint8_t limits the index to 0 to 255, so
        // texts needs an entry for each of these.
        WriteMaskFile(file.device(), [&table](uint8_t grey) { return table.texts[grey]; });
        file.finish();
        file.publish(force);
    });
    if (!failure.isEmpty()) {
        ReportFileFailure(output, failure);
        return kExitFailedFile;
    }
    if (table.line) {
        // The C locale keeps the point as decimal mark whatever the system's language: a slope of
        // 0.5 prints as 0.5, not 0,5.
        const QLocale c = QLocale::c();
        PrintOut(QStringLiteral("Steigung: %1\nAchsenabschnitt: %2\nGrößtes Residuum: %3\n")
                     .arg(c.toString(table.line->slope, 'g', 10), c.toString(table.line->offset, 'g', 10),
                          c.toString(table.line->largestResidual, 'g', 10)));
    }
    return kExitOk;
}

} // namespace

Job ParseMaskFill(const Subcommand &command, const QStringList &arguments)
{
    CommandLine commandLine(command,
                            QStringLiteral("Baut eine Temperaturmaske aus Bezugspunkten (mindestens zwei verschiedene Grauwerte)."));
    commandLine.addOption(OutputOption(QStringLiteral("MASKE.tm"), QStringLiteral("Die zu schreibende Maske.")));
    commandLine.addOption(kFit.option());
    commandLine.addOptions(EntryFormatOptions(QStringLiteral("1")));
    commandLine.addOption(QCommandLineOption(QStringLiteral("extrapolate"),
                                             QStringLiteral("Grauwerte außerhalb der äußeren Punkte fortsetzen.")));
    commandLine.addOption(ForceOption());
    if (!commandLine.parse(arguments))
        return HelpShown();
    const QCommandLineParser &parser = commandLine.parser();

    // Points keep the order of the arguments. Repeated grey levels are not looked for here but
    // passed on to BuildTable.
    QList<ReferencePoint> points;
    for (const QString &argument : parser.positionalArguments()) {
        const std::optional<ReferencePoint> point = ReferencePointValue(argument);
        // The dereference below relies on refuse not returning.
        if (!point)
            commandLine.refuse(
                QStringLiteral("%1 ist kein Bezugspunkt GRAU=TEMP (Grauwert 0 bis 255, Temperatur mit \",\" oder \".\")")
                    .arg(QuotedText(argument)));
        points.append(*point);
    }
    const QString output = RequiredOutput(commandLine);
    const FitKind fit = kFit.value(commandLine);
    // The 1 matches the default given to EntryFormatOptions above; change both together.
    const EntryFormat format = EntryFormatArgument(commandLine, 1);

    BuiltTable table;
    // The table is built while parsing, so points that cannot be fitted are refused as a bad
    // command line, before the job exists and the output is touched.
    try {
        table = BuildTable(points, fit, parser.isSet(QStringLiteral("extrapolate")), format);
    } catch (const Failure &failure) {
        commandLine.refuse(failure.message());
    }
    const bool force = parser.isSet(QStringLiteral("force"));
    return Job{[table, output, force] { return WriteTable(table, output, force); }};
}
