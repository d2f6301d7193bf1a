/*
 * Parses a subcommand's arguments with Qt's parser and gives its help and errors in German.
 * Options are added first, then parse() is called, and only then are values read. Bad input leaves
 * as a UsageError carrying the usage text, so callers need no error checks of their own. The print
 * functions at the end write UTF-8, and the first failure on standard output is remembered so that
 * it can be asked for later.
 */
#include "cli/CommandLine.h"

#include "cli/Subcommand.h"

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
        return QStringLiteral("Unbekannte Option: %1").arg(parser.unknownOptionNames().join(QStringLiteral(", ")));
    // The parser offers no error code for this case, so the option's name is taken out of its
    // English message.
    const QRegularExpressionMatch missing = QRegularExpression(QStringLiteral("Missing value after '(.*)'")).match(text);
    if (missing.hasMatch())
        return QStringLiteral("Option %1 braucht einen Wert").arg(missing.captured(1));
    const QRegularExpressionMatch unexpected =
        QRegularExpression(QStringLiteral("Unexpected value after '(.*)'")).match(text);
    if (unexpected.hasMatch())
        return QStringLiteral("Option %1 nimmt keinen Wert").arg(unexpected.captured(1));
    // A message that matches neither pattern is passed on untranslated.
    return text;
}

} // namespace

CommandLine::CommandLine(const Subcommand &command, const QString &description)
    : m_synopsis(command.synopsis),
      m_description(description),
      m_help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Zeigt diese Hilfe."))
{
    // Makes "-force" mean the same as "--force" instead of the single letters f, o, r, c, e.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOption(m_help);
}

QString CommandLine::usage() const
{
    // The parser's help lists the options; its English headings give way to
    // German ones and its own usage line to ours.
    QString options = m_parser.helpText();
    // Everything before the heading, including Qt's own usage line, is dropped. If the heading is
    // not found, the help goes without its options list.
    const qsizetype start = options.indexOf(QStringLiteral("Options:"));
    options = start >= 0 ? options.mid(start) : QString();
    options.replace(QStringLiteral("Options:"), QStringLiteral("Optionen:"));
    return QStringLiteral("Aufruf: quendral-tool %1\n%2\n\n%3").arg(m_synopsis, m_description, options);
}

bool CommandLine::parse(const QStringList &arguments)
{
    // The parser takes the first entry for the program's name and skips it, so one is put in
    // front. parse() only reports errors, whereas Qt's process() would end the program itself.
    if (!m_parser.parse(QStringList{QStringLiteral("quendral-tool")} + arguments))
        refuse(GermanParserError(m_parser));
    // Checked before the caller looks for required arguments, so "--help" works on its own.
    if (m_parser.isSet(m_help)) {
        PrintOut(usage());
        return false;
    }
    return true;
}

void CommandLine::refuse(const QString &message) const
{
    throw UsageError(message, usage());
}

// Any of an option's names finds it, short or long; an unknown name gives an empty string.
QString CommandLine::valueName(const QString &option) const
{
    for (const QCommandLineOption &added : m_options)
        if (added.names().contains(option))
            return added.valueName();
    return QString();
}

int CommandLine::intValue(const QString &option, int fallback, int low, int high) const
{
    if (!m_parser.isSet(option))
        return fallback;
    bool ok = false;
    const int value = m_parser.value(option).toInt(&ok);
    // Both bounds are allowed values. Text that is no integer, or is too large for an int, is
    // refused through `ok`.
    if (!ok || value < low || value > high)
        refuse(QStringLiteral("--%1 braucht eine ganze Zahl von %2 bis %3, nicht \"%4\"")
                   .arg(option)
                   .arg(low)
                   .arg(high)
                   .arg(m_parser.value(option)));
    return value;
}

double CommandLine::numberValue(const QString &option, double fallback) const
{
    if (!m_parser.isSet(option))
        return fallback;
    const QString given = m_parser.value(option);
    bool ok = false;
    // "36,6" is read as 36.6, while "1.234,5" turns into "1.234.5" and is refused.
    const double value = QString(given).replace(u',', u'.').trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        refuse(QStringLiteral("--%1 braucht eine Zahl, nicht \"%2\"").arg(option, given));
    return value;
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
    // Cleared so that an error number left by an earlier call is not taken for this write's.
    errno = 0;
    // The flush belongs to the check: a full disk may show only when the buffer is written out.
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
                         && std::fflush(stdout) == 0;
    // Later failures do not replace the first one. EIO stands in when the failure set no error
    // number, because 0 would mean success.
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
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
