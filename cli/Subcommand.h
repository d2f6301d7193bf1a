#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// What a parsed command line asks the tool to do.
struct Job
{
    std::function<int()> run;   // returns the exit code
    // Drawing text needs the toolkit's graphical part for its fonts; every
    // other job runs without it.
    bool drawsText = false;
};

// The job of a command line that asked for a subcommand's help, which
// parsing has printed: nothing is left to do.
Job HelpShown();

struct Subcommand;

// Reads the arguments after a subcommand's words; throws UsageError for a
// command line it cannot run.
using SubcommandParser = Job (*)(const Subcommand &command, const QStringList &arguments);

// One subcommand of the tool: its words, its usage after the program's
// name (which starts with the words), the line the tool's help gives it,
// and its parser.
struct Subcommand
{
    QString name;
    QString synopsis;
    QString summary;
    SubcommandParser parse;
};

// Every subcommand, in the order the tool's help lists them.
const QList<Subcommand> &Subcommands();

// The tool's own usage: the subcommands with their summaries.
QString ToolUsage();

// The job the whole command line (without the program's name) asks for:
// a subcommand's, or the tool's help or version.
Job ParseToolCommandLine(const QStringList &arguments);
