#pragma once

#include <QString>
#include <QStringList>

namespace Bench {

// What one run of another program cost.
struct ChildRun
{
    int exitCode = -1;
    double seconds = 0;
    long long peakResidentBytes = 0;   // the child's own peak, from wait4
};

// Starts a program as a shell would, in the current folder, and waits for it.
ChildRun RunChild(const QString &program, const QStringList &arguments);

// The built quendral-tool.
QString ToolPath();

} // namespace Bench
