// quendral-tool mask fill GREY=TEMP... -o MASK.tm [...]
#include "analysis/TableBuilder.h"
#include "analysis/TemperatureText.h"
#include "cli/Commands.h"
#include "cli/ToolOptions.h"
#include "model/Failure.h"
#include "model/MaskTransfer.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {

// "GREY=TEMP" with a grey level 0..255 and a temperature as a table entry
// writes it, without a unit.
std::optional<ReferencePoint> ParsePoint(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,3})\\s*=(.*)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int grey = match.captured(1).toInt();
    const std::optional<TemperatureReading> temperature = ParseTemperatureText(match.captured(2).trimmed());
    if (grey > 255 || !temperature || !temperature->unit.isEmpty())
        return std::nullopt;
    return ReferencePoint{grey, temperature->value};
}

const ChoiceOption<FitKind> kFit(
    QStringLiteral("fit"),
    QStringLiteral("piecewise (Vorgabe): linear zwischen benachbarten Punkten; line: eine Ausgleichsgerade."),
    {{QStringLiteral("piecewise"), FitKind::Piecewise}, {QStringLiteral("line"), FitKind::Line}},
    QStringLiteral("Unbekannte Anpassung"));

int WriteTable(const BuiltTable &table, const QString &output, bool force)
{
    const QString failure = FailureOf([&] {
        if (QFileInfo::exists(output) && !force)
            throw ExistingFile();
        SaveMaskFile(output, table.texts);
    });
    if (!failure.isEmpty()) {
        ReportFileFailure(output, failure);
        return kExitFailedFile;
    }
    if (table.line) {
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

    QList<ReferencePoint> points;
    for (const QString &argument : parser.positionalArguments()) {
        const std::optional<ReferencePoint> point = ParsePoint(argument);
        if (!point)
            commandLine.refuse(
                QStringLiteral("\"%1\" ist kein Bezugspunkt GRAU=TEMP (Grauwert 0 bis 255, Temperatur mit \",\" oder \".\")")
                    .arg(argument));
        points.append(*point);
    }
    const QString output = RequiredOutput(commandLine);
    const FitKind fit = kFit.value(commandLine);
    const EntryFormat format = EntryFormatArgument(commandLine, 1);

    BuiltTable table;
    try {
        table = BuildTable(points, fit, parser.isSet(QStringLiteral("extrapolate")), format);
    } catch (const Failure &failure) {
        commandLine.refuse(failure.message());
    }
    const bool force = parser.isSet(QStringLiteral("force"));
    return Job{[table, output, force] { return WriteTable(table, output, force); }};
}
