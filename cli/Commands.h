/*
 * Declares one entry point per subcommand, each taking the subcommand with its arguments and
 * returning a Job. In the export and import parsers, that Job holds the checked request, and the
 * work starts only when it is run.
 */
#pragma once

#include "cli/Subcommand.h"

// The parsers of the subcommands (cli/Subcommands.cpp lists them).
Job ParseInfo(const Subcommand &command, const QStringList &arguments);
Job ParseExport(const Subcommand &command, const QStringList &arguments);
Job ParseStats(const Subcommand &command, const QStringList &arguments);
Job ParseReport(const Subcommand &command, const QStringList &arguments);
Job ParseMaskFill(const Subcommand &command, const QStringList &arguments);
Job ParseImport(const Subcommand &command, const QStringList &arguments);
Job ParseMaskCheck(const Subcommand &command, const QStringList &arguments);
