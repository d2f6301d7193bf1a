// Linked into every fuzz target.

#include "fuzz/FuzzSupport.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

void RequireNothingWrong(const QString &problem)
{
    if (problem.isEmpty())
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", qPrintable(problem));
    std::abort();
}

// Qt's warnings about bad input (a seek past the end and the like) are
// expected by the thousand and would only slow the run down.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            std::abort();
        }
    });
    return 0;
}
