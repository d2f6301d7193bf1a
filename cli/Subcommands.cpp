/*
 * Holds the list of subcommands and finds the one that a command line asks for. The same list
 * serves the dispatch, the tool's help and the suggestions for mistyped words.
 * ParseToolCommandLine looks for help and version first, then for a subcommand's words, and passes
 * the remaining arguments to that subcommand's parser. When nothing fits, it throws a UsageError
 * that carries the usage text. The tool's own help and version come back as jobs, which print when
 * they are run.
 */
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
#include "model/QuotedText.h"

#include <algorithm>

// A job that does nothing and succeeds, so a request for help needs no special case where jobs are
// run.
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

// "--spot|--box|--line|--delta|--isotherm": the options of the measurements.
QString MeasurementOptionsSynopsis()
{
    return QStringLiteral("--") + WordsOf(kMeasurementKinds).join(QStringLiteral("|--"));
}

} // namespace

const QList<Subcommand> &Subcommands()
{
    // Built once, on the first call, and never changed, so pointers to its entries stay valid. The
    // words of a name must be separated by exactly one space, because the lookups below split it
    // there.
    static const QList<Subcommand> commands{
        {QStringLiteral("info"), QStringLiteral("info BILD..."),
         QStringLiteral("Größe, Farben und Grauwerte der Bilder"), ParseInfo},
        {QStringLiteral("import"),
         QStringLiteral("import MATRIX... -o AUSGABE (--mask MASKE.tm | --mask-each) [--min LO --max HI] [--unit TEXT] [--decimals N] "
                        "[--decimal-point] [--scale A --offset B] [--frame N|%1] [--force] [-j N]")
             .arg(AllFramesWord()),
         QStringLiteral("Temperaturmatrizen (%1) als Graubilder mit einer Maske").arg(MatrixExtensionsInBrief()),
         ParseImport},
        {QStringLiteral("export"),
         QStringLiteral("export BILD [--mask MASKE.tm] -o AUSGABE [--region X,Y,W,H] [--decimal-comma] "
                        "[--palette %1] [--min LO --max HI] [--force]")
             .arg(Alternatives(kPalettes)),
         QStringLiteral("Temperatur jedes Pixels als %1").arg(ExportExtensionsInBrief()), ParseExport},
        {QStringLiteral("stats"),
         QStringLiteral("stats BILD... [--mask MASKE.tm] [--region X,Y,W,H] [--format %1] [-j N] "
                        "[%2 ...] [--measure DATEI]")
             .arg(Alternatives(kStatsFormats), MeasurementOptionsSynopsis()),
         QStringLiteral("Temperaturstatistik je Bild"), ParseStats},
        {QStringLiteral("report"),
         QStringLiteral("report BILD... [--mask MASKE.tm] -o BERICHT.pdf [%1 ...] "
                        "[--measure DATEI] [--title T] [--site S] [--inspector P] [--date D] [--note TEXT] "
                        "[--client NAME] [--number NR] [--company FIRMA] [--logo BILD] "
                        "[--min LO --max HI] [--palette %2] [--force] [-j N]")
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
    // Both texts go into one arg() call, which replaces the markers in a single pass; a percent
    // sign and digit inside a synopsis would not be taken for a marker.
    for (const Subcommand &command : Subcommands())
        text += QStringLiteral("  %1\n      %2\n").arg(command.synopsis, command.summary);
    text += QStringLiteral("Kein Befehl ersetzt eine vorhandene Datei ohne --force: weder Bilder, Exporte und Berichte\n"
                           "noch Masken, denn eine Maske kann von Hand getippte Einträge tragen und ein Bericht\n"
                           "schon verschickt sein. Jede Ausgabe entsteht ganz oder gar nicht.\n");
    text += QStringLiteral("Optionen:\n"
                           "  -h, --help     Diese Hilfe; BEFEHL --help zeigt die Hilfe eines Befehls.\n"
                           "  --version      Die Version.\n");
    return text;
}

namespace {

Job Printing(const QString &text)
{
    // The text is captured by value because the job runs after the parsing has returned.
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
    // The first match wins, so a name whose words begin another name would have to stand after the
    // longer one. For "mask fill 0=10" the first two arguments equal the name and `words` becomes
    // 2. With too few arguments mid() returns a shorter list, which does not match. `words` is
    // left alone when nothing matches.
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
        // Names of one word are passed over, since SubcommandOf would have matched them already.
        // value(0) gives an empty string for an empty list.
        if (name.size() > 1 && arguments.value(0) == name.first())
            return name.first();
    }
    return QString();
}

// How many letters one must add, drop, change or swap with its neighbour
// to make `a` into `b`.
int EditDistance(const QString &a, const QString &b)
{
    // Only three rows of the distance table are kept: `before` for i - 2 letters of `a`,
    // `previous` for i - 1 and `current` for i. Entry j is the cost of reaching the first j
    // letters of `b`.
    const qsizetype n = b.size();
    QList<int> before(n + 1), previous(n + 1), current(n + 1);
    // From an empty word, j letters have to be added.
    for (qsizetype j = 0; j <= n; ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= n; ++j) {
            const int change = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
            // Two neighbours that changed places count as one step from two rows back: "sttas" is
            // 1 away from "stats", where two changes would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // The two swaps move each row back by one and leave the oldest as `current`, to be
        // overwritten. The last finished row is thus in `previous`, also when `a` is empty and the
        // loop never ran.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[n];
}

// The refusal of an unknown word where one of `known` belongs, with the
// nearest of them when it is a slip of a letter or two away.
UsageError UnknownCommand(const QString &given, const QString &word, const QStringList &known)
{
    QString message = QStringLiteral("Unbekannter Befehl: %1").arg(ShownText(given));
    QString nearest;
    // Starting at 3 with a strict comparison lets through distances of 1 and 2 only, and the first
    // of equally near words stays. "exprot" is 1 away from "export" and brings it up.
    int distance = 3;
    for (const QString &candidate : known) {
        const int d = EditDistance(word.toLower(), candidate);
        // The second condition keeps short words from matching almost anything: a candidate of
        // three letters allows a distance of 1, not 2.
        if (d < distance && d < candidate.size() - 1) {
            distance = d;
            nearest = candidate;
        }
    }
    // `word` must be the end of `given`. What stands before it is put in front of the suggestion,
    // so "mask fil" leads to "mask fill" and not to "fill" alone.
    if (!nearest.isEmpty())
        message += QStringLiteral(". Meinten Sie %1?").arg(ShownText(given.left(given.size() - word.size())) + nearest);
    return UsageError(message, ToolUsage());
}

// The first words of every subcommand's name, once each.
QStringList FirstWords()
{
    QStringList words;
    for (const Subcommand &command : Subcommands())
        if (!words.contains(command.name.section(u' ', 0, 0)))
            words << command.name.section(u' ', 0, 0);
    return words;
}

} // namespace

// The order of the tests matters: an unfinished name is looked at only after no complete one has
// matched, and the general refusal comes last.
Job ParseToolCommandLine(const QStringList &arguments)
{
    if (arguments.isEmpty())
        throw UsageError(QStringLiteral("Kein Befehl angegeben"), ToolUsage());
    const QString first = arguments.first();
    // The recursion ends because each round drops a leading help word, and the --help that is
    // added starts with a dash. "help mask fill" becomes "mask fill --help".
    if (first == u"-h" || first == u"--help" || first == u"help" || first == u"hilfe") {
        // "help stats" is "stats --help".
        if (arguments.size() > 1 && !arguments[1].startsWith(u'-'))
            return ParseToolCommandLine(arguments.mid(1) + QStringList{QStringLiteral("--help")});
        return Printing(ToolUsage());
    }
    if (first == u"--version")
        return Printing(QStringLiteral("quendral-tool %1\n").arg(QStringLiteral(QUENDRAL_VERSION)));
    qsizetype words = 0;
    if (const Subcommand *command = SubcommandOf(arguments, words))
        return command->parse(*command, arguments.mid(words));
    const QString incomplete = IncompleteName(arguments);
    if (!incomplete.isEmpty()) {
        QStringList ways;
        // Collects the words that may follow: for "mask" these are "fill" and "check".
        for (const Subcommand &command : Subcommands())
            if (command.name.startsWith(incomplete + u' '))
                ways << command.name.mid(incomplete.size() + 1);
        const QString next = arguments.value(1);
        // With nothing after the first word, or only an option, the message lists what may follow.
        // Any other word is taken for a slip and compared with those words alone.
        if (next.isEmpty() || next.startsWith(u'-'))
            throw UsageError(QStringLiteral("%1 braucht %2").arg(incomplete, ways.join(QStringLiteral(" oder "))), ToolUsage());
        throw UnknownCommand(incomplete + u' ' + next, next, ways);
    }
    throw UnknownCommand(first, first, FirstWords());
}
