// quendral-tool: temperatures out of grey thermal bitmaps, beside the viewer.
#include "cli/CommandLine.h"
#include "cli/Subcommand.h"
#include "model/IoFailure.h"

#include <QGuiApplication>
#include <csignal>
#include <memory>
#include <new>

namespace {

// The toolkit's notes (a missing runtime folder and the like) are no
// concern of the tool's user; every message of the tool itself is printed
// by the tool.
void DropToolkitNotes(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        PrintError(message + u'\n');
}

QStringList ArgumentsAfterProgram(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char **argv)
{
    // Past a file-size limit (ulimit -f) the system would end the tool
    // without a word; ignored, the write fails with EFBIG, which the tool
    // reports, removing what it staged.
    std::signal(SIGXFSZ, SIG_IGN);
    SetIoFailureWording(IoFailureWording::Worded);
    qInstallMessageHandler(DropToolkitNotes);
    Job job;
    try {
        job = ParseToolCommandLine(ArgumentsAfterProgram(argc, argv));
    } catch (const UsageError &error) {
        PrintError(QStringLiteral("quendral-tool: %1\n\n%2").arg(error.message(), error.usage()));
        return kExitUsage;
    }

    std::unique_ptr<QCoreApplication> app;
    if (job.drawsText) {
        // The offscreen platform gives fonts without any display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Every subcommand names the file it ran out of memory on; this is
    // the last resort for memory that runs out anywhere else.
    int exitCode = kExitFailedFile;
    try {
        exitCode = job.run();
    } catch (const std::bad_alloc &) {
        PrintError(QStringLiteral("quendral-tool: %1\n").arg(IoFailureText(ENOMEM)));
    }
    // Output that never arrived is a failure, not a success.
    if (const int error = StandardOutputError()) {
        ReportFileFailure(QStringLiteral("Standardausgabe"), IoFailureText(error));
        if (exitCode == kExitOk)
            exitCode = kExitFailedFile;
    }
    return exitCode;
}
