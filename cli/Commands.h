#pragma once

#include <QStringList>

// The subcommands; each gets the arguments after its name and returns the
// exit code. A wrong command line throws UsageError.
int RunInfo(const QStringList &arguments);
int RunExport(const QStringList &arguments);
int RunStats(const QStringList &arguments);
int RunMaskFill(const QStringList &arguments);
int RunMaskCheck(const QStringList &arguments);
