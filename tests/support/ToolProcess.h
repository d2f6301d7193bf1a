#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QProcess;

// The built quendral-tool, started as a user starts it.
extern const QString kToolPath;

struct ToolRun
{
    int exitCode = -1;   // -1 when it did not finish normally
    QString out;
    QString err;
};

// Runs the tool in `folder` without any display: neither DISPLAY nor a
// platform set. `prepare` may change the process before it starts.
ToolRun RunTool(const QStringList &arguments, const QString &folder,
                const std::function<void(QProcess &)> &prepare = {});
