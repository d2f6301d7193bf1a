#include "cli/Subcommand.h"

#include "cli/CommandLine.h"
#include "cli/Commands.h"

Job HelpShown()
{
    return Job{[] { return int(kExitOk); }};
}

const QList<Subcommand> &Subcommands()
{
    static const QList<Subcommand> commands{
        {QStringLiteral("info"), QStringLiteral("info BILD..."),
         QStringLiteral("Größe, Farben und Grauwerte der Bilder"), ParseInfo},
        {QStringLiteral("import"),
         QStringLiteral("import MATRIX... -o AUSGABE --mask MASKE.tm [--min LO --max HI] [--unit TEXT] [--decimals N] "
                        "[--decimal-point] [--scale A --offset B] [--frame N|all] [--force] [-j N]"),
         QStringLiteral("Temperaturmatrizen (.csv, .txt, .npy, .tif, .png) als Graubilder mit einer Maske"), ParseImport},
        {QStringLiteral("export"),
         QStringLiteral("export BILD --mask MASKE.tm -o AUSGABE [--region X,Y,W,H] [--decimal-comma] "
                        "[--palette iron|rainbow|grey] [--min LO --max HI]"),
         QStringLiteral("Temperatur jedes Pixels als .csv, .tsv, .npy, .tif oder .png"), ParseExport},
        {QStringLiteral("stats"),
         QStringLiteral("stats BILD... --mask MASKE.tm [--region X,Y,W,H] [--format table|csv|json] [-j N] "
                        "[--spot|--box|--line|--delta|--isotherm ...] [--measure DATEI]"),
         QStringLiteral("Temperaturstatistik je Bild"), ParseStats},
        {QStringLiteral("report"),
         QStringLiteral("report BILD... --mask MASKE.tm -o BERICHT.pdf [--spot|--box|--line|--delta|--isotherm ...] "
                        "[--measure DATEI] [--title T] [--site S] [--inspector P] [--date D] [--note TEXT] "
                        "[--min LO --max HI] [--palette iron|rainbow|grey] [-j N]"),
         QStringLiteral("Prüfbericht als PDF mit Messungen, Histogramm und Profilen"), ParseReport},
        {QStringLiteral("mask fill"),
         QStringLiteral("mask fill GRAU=TEMP... -o MASKE.tm [--fit piecewise|line] [--decimals N] [--unit TEXT] "
                        "[--decimal-point] [--extrapolate] [--force]"),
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
