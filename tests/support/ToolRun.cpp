/*
 * Starts the built tool as a child process, collects its exit code and output, and checks how a
 * failing run ended. The two limit functions return callbacks that RunTool applies before the
 * start.
 */
#include "support/ToolRun.h"

#include <QProcess>
#include <QtTest>
#include <sys/resource.h>

QString ToolProgram()
{
    return QStringLiteral(QUENDRAL_BINARY_DIR "/quendral-tool");
}

ToolRun RunTool(const QStringList &arguments, const QString &folder, const std::function<void(QProcess &)> &prepare)
{
    QProcess process;
    // Runs first, so an environment or working directory set by `prepare` is replaced below.
    if (prepare)
        prepare(process);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(ToolProgram(), arguments);
    ToolRun run;
    // Not started, still running after 120 seconds or crashed: the result keeps -1 and empty
    // texts.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

std::function<void(QProcess &)> LimitFileSize(qint64 bytes)
{
    return [bytes](QProcess &process) {
        // The modifier runs in the child between fork and exec, so the limit binds the tool and
        // not the test program.
        process.setChildProcessModifier([bytes] {
            const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    };
}

std::function<void(QProcess &)> LimitMemory(qint64 bytes)
{
    return [bytes](QProcess &process) {
        process.setChildProcessModifier([bytes] {
            const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
            setrlimit(RLIMIT_AS, &limit);
        });
    };
}

void VerifyFailure(const ToolRun &run, int exitCode, const QString &message)
{
    QCOMPARE(run.exitCode, exitCode);
    // Just the first line, as the usage may follow it.
    QCOMPARE(run.err.section(u'\n', 0, 0), message);
    if (exitCode == 2)
        QVERIFY2(run.err.contains(QStringLiteral("Aufruf: quendral-tool")), qPrintable(run.err));
    else
        QCOMPARE(run.err.count(u'\n'), 1);
}
