#pragma once

#include "model/Failure.h"
#include "model/IoFailure.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <exception>
#include <new>

// Exit codes of the tool.
enum ExitCode { kExitOk = 0, kExitFailedFile = 1, kExitUsage = 2 };

// A command line the tool cannot run: the message goes to standard error
// with the usage, and the exit code is kExitUsage.
class UsageError : public std::exception
{
public:
    UsageError(QString message, QString usage) : m_message(std::move(message)), m_usage(std::move(usage)) {}
    const QString &message() const { return m_message; }
    const QString &usage() const { return m_usage; }
    const char *what() const noexcept override { return "usage"; }

private:
    QString m_message;
    QString m_usage;
};

struct Subcommand;

// One subcommand's parser with German help: the subcommand's usage line,
// its description and the options it takes.
class CommandLine
{
public:
    CommandLine(const Subcommand &command, const QString &description);

    // Whether an option that takes a value may be given more than once
    // (each --spot one more spot) or only once (a second --mask would
    // leave one of the two unused).
    enum class Repeats { Once, Allowed };

    void addOption(QCommandLineOption option, Repeats repeats = Repeats::Once);
    void addOptions(const QList<QCommandLineOption> &options, Repeats repeats = Repeats::Once)
    {
        for (const QCommandLineOption &option : options)
            addOption(option, repeats);
    }
    // The value name an option was added with ("AUSGABE").
    QString valueName(const QString &option) const;

    // Parses the arguments after the subcommand's name. Returns false when
    // the help was asked for and printed; throws UsageError otherwise.
    bool parse(const QStringList &arguments);

    const QCommandLineParser &parser() const { return m_parser; }
    QString usage() const;
    [[noreturn]] void refuse(const QString &message) const;

    // The value of an option as an integer in [low, high], or refused.
    int intValue(const QString &option, int fallback, int low, int high) const;
    // The value of an option as a finite number with "." or "," as decimal
    // mark, or refused.
    double numberValue(const QString &option, double fallback) const;

private:
    QCommandLineParser m_parser;
    // The arguments with a one-letter option's value written onto it
    // ("-j4") split into the option and its value ("-j", "4").
    QStringList withShortValuesApart(const QStringList &arguments) const;
    const QCommandLineOption *optionNamed(const QString &name) const;
    void refuseRepeatedValues() const;

    QList<QCommandLineOption> m_options;
    QStringList m_repeatable;   // first names of the options that may repeat
    QString m_synopsis;
    QString m_description;
    QCommandLineOption m_help;
};

// Prints one German line "quendral-tool: FILE: REASON" to standard error.
void ReportFileFailure(const QString &file, const QString &reason);

// Runs `step`, turning what it throws into the reason it failed; empty when
// it went through.
template <class Step>
QString FailureOf(Step &&step)
{
    try {
        step();
    } catch (const Failure &failure) {
        return failure.message();
    } catch (const std::bad_alloc &) {
        // Said as the system's own lack of memory is.
        return IoFailureText(ENOMEM);
    }
    return QString();
}

// Standard output and standard error as UTF-8.
void PrintOut(const QString &text);
void PrintError(const QString &text);

// The error number of the first failed write to standard output (a full
// disk), 0 when every write went through.
int StandardOutputError();
