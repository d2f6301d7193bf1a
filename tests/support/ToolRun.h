#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QProcess;

// The built quendral-tool.
QString ToolProgram();

// How a run of the tool ended: -1 when it did not end by itself.
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool in `folder` without any display: neither DISPLAY nor a
// platform set. `prepare` may change the process before it starts.
ToolRun RunTool(const QStringList &arguments, const QString &folder,
                const std::function<void(QProcess &)> &prepare = {});

// A `prepare` for RunTool: the tool may write no file beyond `bytes`. The
// signal the system sends past the limit, SIGXFSZ, keeps its default, which
// ends a program: the tool has to ignore it itself, and then a write past
// the limit takes only part of its bytes and the next one fails with EFBIG.
std::function<void(QProcess &)> LimitFileSize(qint64 bytes);

// A `prepare` for RunTool: the tool's address space is at most `bytes`, so
// that an allocation beyond it fails as when memory runs out.
std::function<void(QProcess &)> LimitMemory(qint64 bytes);

// Whether such a limit leaves the tool room to run: AddressSanitizer
// reserves more address space than any limit a test sets.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryLimitHolds = false;
#elif defined(__has_feature)
constexpr bool kMemoryLimitHolds = !__has_feature(address_sanitizer);
#else
constexpr bool kMemoryLimitHolds = true;
#endif

// Checks how a run that should fail ended: its exit code, the first line of
// standard error, the usage after a wrong command line (2) and a single
// line for a file that failed (1).
void VerifyFailure(const ToolRun &run, int exitCode, const QString &message);
