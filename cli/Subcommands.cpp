#include "cli/Subcommand.h"

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ImportRun.h"
#include "cli/StatsFormat.h"
#include "analysis/EnumWords.h"
#include "analysis/Palette.h"
#include "analysis/TableBuilder.h"
#include "formats/ExportFormats.h"
#include "formats/MatrixFormats.h"
#include "measurements/Measurement.h"

Job HelpShown()
{
    return Job{[] { return int(kExitOk); }};
}

namespace {

// "iron|rainbow|grey": the words of an enum's values in a synopsis.
template <class Values>
QString Alternatives(const Values &values)
{
    return WordsOf(values).join(u'|');
}

// "--spot|--box|--line|--delta": the options of the measurements.
QString MeasurementOptionsSynopsis()
{
    return QStringLiteral("--") + WordsOf(kMeasurementKinds).join(QStringLiteral("|--"));
}

} // namespace

const QList<Subcommand> &Subcommands()
{
    static const QList<Subcommand> commands{
        {QStringLiteral("info"), QStringLiteral("info BILD..."),
         QStringLiteral("Größe, Farben und Grauwerte der Bilder"), ParseInfo},
        {QStringLiteral("import"),
         QStringLiteral("import MATRIX... -o AUSGABE --mask MASKE.tm [--min LO --max HI] [--unit TEXT] [--decimals N] "
                        "[--decimal-point] [--scale A --offset B] [--frame N|%1] [--force] [-j N]")
             .arg(AllFramesWord()),
         QStringLiteral("Temperaturmatrizen (%1) als Graubilder mit einer Maske").arg(MatrixExtensionsInBrief()),
         ParseImport},
        {QStringLiteral("export"),
         QStringLiteral("export BILD --mask MASKE.tm -o AUSGABE [--region X,Y,W,H] [--decimal-comma] "
                        "[--palette %1] [--min LO --max HI]")
             .arg(Alternatives(kPalettes)),
         QStringLiteral("Temperatur jedes Pixels als %1").arg(ExportExtensionsInBrief()), ParseExport},
        {QStringLiteral("stats"),
         QStringLiteral("stats BILD... --mask MASKE.tm [--region X,Y,W,H] [--format %1] [-j N] "
                        "[%2 ...] [--measure DATEI]")
             .arg(Alternatives(kStatsFormats), MeasurementOptionsSynopsis()),
         QStringLiteral("Temperaturstatistik je Bild"), ParseStats},
        {QStringLiteral("report"),
         QStringLiteral("report BILD... --mask MASKE.tm -o BERICHT.pdf [%1 ...] "
                        "[--measure DATEI] [--title T] [--site S] [--inspector P] [--date D] [--note TEXT] "
                        "[--min LO --max HI] [--palette %2] [-j N]")
             .arg(MeasurementOptionsSynopsis(), Alternatives(kPalettes)),
         QStringLiteral("Prüfbericht als PDF mit Messungen, Histogramm und Profilen"), ParseReport},
        {QStringLiteral("mask fill"),
         QStringLiteral("mask fill GRAU=TEMP... -o MASKE.tm [--fit %1] [--decimals N] [--unit TEXT] "
                        "[--decimal-point] [--extrapolate] [--force]")
             .arg(Alternatives(kFitKinds)),
         QStringLiteral("Temperaturmaske aus Bezugspunkten bauen"), ParseMaskFill},
        {QStringLiteral("mask check"), QStringLiteral("mask check MASKE.tm"),
         QStringLiteral("Temperaturmaske prüfen"), ParseMaskCheck},
    };
    return commands;
}

QString ToolUsage()
{
    QString text = QStringLiteral("Aufruf: quendral-tool BEFEHL [OPTIONEN]\nBefehle:\n");
    for (const Subcommand &command : Subcommands())
        text += QStringLiteral("  %1\n      %2\n").arg(command.synopsis, command.summary);
    text += QStringLiteral("Optionen:\n"
                           "  -h, --help     Diese Hilfe; BEFEHL --help zeigt die Hilfe eines Befehls.\n"
                           "  --version      Die Version.\n");
    return text;
}

namespace {

Job Printing(const QString &text)
{
    return Job{[text] {
                   PrintOut(text);
                   return int(kExitOk);
               },
               false};
}

// The subcommand whose words start the arguments, and how many words it
// took; null when none does.
const Subcommand *SubcommandOf(const QStringList &arguments, qsizetype &words)
{
    for (const Subcommand &command : Subcommands()) {
        const QStringList name = command.name.split(u' ');
        if (arguments.mid(0, name.size()) == name) {
            words = name.size();
            return &command;
        }
    }
    return nullptr;
}

// The words the arguments start with that begin some subcommand's name
// but complete none ("mask" alone, "mask frobnicate").
QString IncompleteName(const QStringList &arguments)
{
    for (const Subcommand &command : Subcommands()) {
        const QStringList name = command.name.split(u' ');
        if (name.size() > 1 && arguments.value(0) == name.first())
            return name.first();
    }
    return QString();
}

} // namespace

Job ParseToolCommandLine(const QStringList &arguments)
{
    if (arguments.isEmpty())
        throw UsageError(QStringLiteral("Kein Befehl angegeben"), ToolUsage());
    const QString first = arguments.first();
    if (first == u"-h" || first == u"--help")
        return Printing(ToolUsage());
    if (first == u"--version")
        return Printing(QStringLiteral("quendral-tool %1\n").arg(QStringLiteral(QUENDRAL_VERSION)));
    qsizetype words = 0;
    if (const Subcommand *command = SubcommandOf(arguments, words))
        return command->parse(*command, arguments.mid(words));
    const QString incomplete = IncompleteName(arguments);
    if (!incomplete.isEmpty()) {
        QStringList ways;
        for (const Subcommand &command : Subcommands())
            if (command.name.startsWith(incomplete + u' '))
                ways << command.name.mid(incomplete.size() + 1);
        const QString next = arguments.value(1);
        throw UsageError(next.isEmpty() ? QStringLiteral("%1 braucht %2").arg(incomplete, ways.join(QStringLiteral(" oder ")))
                                        : QStringLiteral("Unbekannter Befehl: %1 %2").arg(incomplete, next),
                         ToolUsage());
    }
    throw UsageError(QStringLiteral("Unbekannter Befehl: %1").arg(first), ToolUsage());
}
