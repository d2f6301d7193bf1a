/*
 * Wraps Qt's command line parser so that help and errors come out in German, and holds the tool's
 * output functions. A subcommand adds its options first, then calls parse, and reads values only
 * after parse has returned true. Bad input leaves through refuse, which throws a UsageError
 * carrying the usage text. Output to stdout goes through PrintOut, which remembers the first write
 * error for StandardOutputError.
 */
#include "cli/CommandLine.h"

#include "cli/OptionValues.h"
#include "cli/Subcommand.h"
#include "model/QuotedText.h"

#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace {

// The parser's own messages are English; these are the ones it gives.
QString GermanParserError(const QCommandLineParser &parser)
{
    const QString text = parser.errorText();
    if (!parser.unknownOptionNames().isEmpty())
        {
        QStringList names;
        for (const QString &name : parser.unknownOptionNames())
            names << ShownText(name);
        return QStringLiteral("Unbekannte Option: %1").arg(names.join(QStringLiteral(", ")));
    }
    // The option's name is cut out of Qt's English sentence. Should the wording not match, the
    // function falls through and returns Qt's text as it is.
    const QRegularExpressionMatch missing = QRegularExpression(QStringLiteral("Missing value after '(.*)'")).match(text);
    if (missing.hasMatch())
        return QStringLiteral("Option %1 braucht einen Wert").arg(missing.captured(1));
    const QRegularExpressionMatch unexpected =
        QRegularExpression(QStringLiteral("Unexpected value after '(.*)'")).match(text);
    if (unexpected.hasMatch())
        return QStringLiteral("Option %1 nimmt keinen Wert").arg(unexpected.captured(1));
    return text;
}

} // namespace

CommandLine::CommandLine(const Subcommand &command, const QString &description)
    : m_synopsis(command.synopsis),
      m_description(description),
      m_help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Zeigt diese Hilfe."))
{
    // Makes "-mask" mean "--mask" instead of a row of one-letter options. It also makes Qt read
    // "-j4" as an option named "j4", which is why parse first runs withShortValuesApart.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOption(m_help);
}

QString CommandLine::usage() const
{
    // The parser's help lists the options; its English headings give way to
    // German ones and its own usage line to ours.
    QString options = m_parser.helpText();
    // Everything before the heading is Qt's own usage text and is dropped. Without the heading the
    // options part stays empty.
    const qsizetype start = options.indexOf(QStringLiteral("Options:"));
    options = start >= 0 ? options.mid(start) : QString();
    options.replace(QStringLiteral("Options:"), QStringLiteral("Optionen:"));
    return QStringLiteral("Aufruf: quendral-tool %1\n%2\n\n%3").arg(m_synopsis, m_description, options);
}

void CommandLine::addOption(QCommandLineOption option, Repeats repeats)
{
    // The first name is the key under which refuseRepeatedValues looks the option up again.
    if (repeats == Repeats::Allowed) {
        option.setDescription(option.description() + QStringLiteral(" Mehrfach möglich."));
        m_repeatable << option.names().first();
    }
    m_parser.addOption(option);
    // optionNamed and refuseRepeatedValues search this list. The help option is added to the
    // parser alone, so neither of them sees it.
    m_options.append(option);
}

// The pointer leads into m_options and may dangle once another option is added.
const QCommandLineOption *CommandLine::optionNamed(const QString &name) const
{
    for (const QCommandLineOption &option : m_options)
        if (option.names().contains(name))
            return &option;
    return nullptr;
}

// Rewrites the arguments for Qt's parser. If j takes a value, "-j4" becomes "-j" "4", while "-j=4"
// and "--jobs=4" stay whole. A value in an argument of its own is copied together with its option,
// so in "-o" "-j4" the second is the output's name and is not split.
QStringList CommandLine::withShortValuesApart(const QStringList &arguments) const
{
    QStringList apart;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // What follows "--" is positional and is copied unchanged, along with the marker itself.
        if (argument == u"--") {
            apart += arguments.mid(i);
            break;
        }
        const bool dashed = argument.startsWith(u'-') && argument.size() > 1;
        const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1).section(u'=', 0, 0);
        const QCommandLineOption *named = dashed ? optionNamed(name) : nullptr;
        // The full name is tried before the single letter. Otherwise "-mask" would be split into
        // "-m" and "ask" if there were an option m with a value.
        if (named) {
            apart << argument;
            // The next argument is this option's value, whatever it reads.
            if (!named->valueName().isEmpty() && !argument.contains(u'=') && i + 1 < arguments.size())
                apart << arguments[++i];
            continue;
        }
        const QCommandLineOption *letter =
            dashed && !argument.startsWith(QStringLiteral("--")) ? optionNamed(argument.mid(1, 1)) : nullptr;
        if (letter && !letter->valueName().isEmpty() && argument.size() > 2) {
            apart << argument.left(2) << argument.mid(2);
            continue;
        }
        apart << argument;
    }
    return apart;
}

void CommandLine::refuseRepeatedValues() const
{
    for (const QCommandLineOption &option : m_options) {
        const QString name = option.names().first();
        // values gathers what was given under any of the option's names, so one use of the short
        // name and one of the long name count as two. Options without a value may be repeated
        // freely.
        if (option.valueName().isEmpty() || m_repeatable.contains(name) || m_parser.values(name).size() < 2)
            continue;
        QStringList spelled;
        for (const QString &each : option.names())
            spelled << (each.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + each;
        refuse(QStringLiteral("Option %1 ist mehrfach angegeben, sie nimmt nur einen Wert").arg(spelled.join(u'/')));
    }
}

bool CommandLine::parse(const QStringList &arguments)
{
    // Qt takes the first element for the program's name and skips it, so one is put in front.
    if (!m_parser.parse(QStringList{QStringLiteral("quendral-tool")} + withShortValuesApart(arguments)))
        refuse(GermanParserError(m_parser));
    // Help is answered before repeated values are checked, but an unknown option or a missing
    // value is refused even when help was asked for.
    if (m_parser.isSet(m_help)) {
        PrintOut(usage());
        return false;
    }
    refuseRepeatedValues();
    return true;
}

void CommandLine::refuse(const QString &message) const
{
    throw UsageError(message, usage());
}

QString CommandLine::valueName(const QString &option) const
{
    const QCommandLineOption *added = optionNamed(option);
    return added ? added->valueName() : QString();
}

int CommandLine::intValue(const QString &option, int fallback, int low, int high) const
{
    if (!m_parser.isSet(option))
        return fallback;
    // Only a given value is held to the range; the fallback is returned unchecked. Since refuse
    // does not return, the value can be dereferenced below.
    const std::optional<int> value = WholeNumberValue(m_parser.value(option), low, high);
    if (!value)
        refuse(QStringLiteral("--%1 braucht eine ganze Zahl von %2 bis %3, nicht %4")
                   .arg(option)
                   .arg(low)
                   .arg(high)
                   .arg(QuotedText(m_parser.value(option))));
    return *value;
}

double CommandLine::numberValue(const QString &option, double fallback) const
{
    if (!m_parser.isSet(option))
        return fallback;
    const QString given = m_parser.value(option);
    const std::optional<double> value = DecimalNumberValue(given);
    if (!value)
        refuse(QStringLiteral("--%1 braucht eine Zahl, nicht %2").arg(option, QuotedText(given)));
    return *value;
}

void ReportFileFailure(const QString &file, const QString &reason)
{
    PrintError(QStringLiteral("quendral-tool: %1: %2\n").arg(file, reason));
}

namespace {
int g_standardOutputError = 0;
}

void PrintOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // Cleared so that an older error is not taken for this write's.
    errno = 0;
    // The flush belongs to the test: stdout is buffered, and a full disk may show only when the
    // buffer is written out.
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
                         && std::fflush(stdout) == 0;
    // The first error is kept and later ones do not replace it. EIO stands in when the library set
    // no errno, so a failed write cannot read as 0, which means success.
    if (!written && g_standardOutputError == 0)
        g_standardOutputError = errno != 0 ? errno : EIO;
}

int StandardOutputError()
{
    return g_standardOutputError;
}

void PrintError(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The result is not looked at; StandardOutputError speaks for stdout alone.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
