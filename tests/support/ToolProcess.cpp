/*
 * Runs the built tool to its end and collects exit code and output; a failed start, a crash or a
 * run over two minutes gives the default ToolRun, with -1 and empty texts.
 */
#include "support/ToolProcess.h"

#include <QProcess>

const QString kToolPath = QStringLiteral(QUENDRAL_BINARY_DIR "/quendral-tool");

ToolRun RunTool(const QStringList &arguments, const QString &folder, const std::function<void(QProcess &)> &prepare)
{
    QProcess process;
    if (prepare)
        prepare(process);
    // Set after `prepare` has run, so an environment or working folder chosen there is
    // overwritten.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(kToolPath, arguments);
    ToolRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
