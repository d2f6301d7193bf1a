#include "support/BenchSupport.h"

#include "app/Startup.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <limits>

namespace Bench {

double BestSeconds(const std::function<void()> &run, int repeats)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

static long long StatusField(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wanted(field);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(wanted)) {
            const QByteArray value = line.mid(wanted.size()).trimmed();
            return value.split(' ').first().toLongLong() * 1024;
        }
    }
    return 0;
}

long long PeakResidentBytes()
{
    return StatusField("VmHWM:");
}

long long CurrentResidentBytes()
{
    return StatusField("VmRSS:");
}

void Report(const QString &name, double ratio, double target, const QString &extra)
{
    std::printf("BENCH %s ratio=%.3f target=%.3g%s%s\n", qPrintable(name), ratio, target,
                extra.isEmpty() ? "" : " ", qPrintable(extra));
    std::fflush(stdout);
}

static int &OffscreenUnlessChosen(int &argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

RunningProgram::RunningProgram(int &argc, char **argv)
    : m_app(OffscreenUnlessChosen(argc), argv)
{
    PrepareApplication(m_app);
    CreateMainWindows();
    QApplication::processEvents();
}

RunningProgram::~RunningProgram()
{
    DestroyMainWindows();
}

} // namespace Bench
