/*
 * Runs another program to its end and reports its exit code, elapsed time and peak memory. A child
 * that cannot be started or waited for leaves the defaults, with exit code -1.
 */
#include "support/ChildRun.h"

#include <QElapsedTimer>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace Bench {

ChildRun RunChild(const QString &program, const QStringList &arguments)
{
    // Owns the bytes that argv points into, so it has to live until the spawn is done.
    std::vector<QByteArray> storage{program.toLocal8Bit()};
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &bytes : storage)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);

    ChildRun run;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so `program` must be a path.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = timer.nsecsElapsed() / 1e9;
    // A child ended by a signal also gives -1, but with its time filled in.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux counts ru_maxrss in units of 1024 bytes.
    run.peakResidentBytes = (long long)usage.ru_maxrss * 1024;
    return run;
}

QString ToolPath()
{
    return QStringLiteral(QUENDRAL_BINARY_DIR "/quendral-tool");
}

} // namespace Bench
