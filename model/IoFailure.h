#pragma once

#include <QString>
#include <cerrno>

// How an error number without one of the mask commands' own texts reads:
// "I/O-Fehler n" as the viewer has always shown it, or the reason in words
// ("Kein Platz mehr auf dem Datenträger"), as quendral-tool says it. The
// viewer's way holds until a program chooses the other at its start.
enum class IoFailureWording
{
    Numbered,
    Worded,
};
void SetIoFailureWording(IoFailureWording wording);

// The German text for an operating system error number, as every file
// operation of the viewer and the tool reports it.
QString IoFailureText(int error);

// Throws Failure with the text for `error`; 0 (a failure the system did not
// explain) counts as EIO.
[[noreturn]] void ThrowIoFailure(int error);

// Runs `operation`, which tells whether it succeeded; on failure throws
// with the errno the operation itself left, read before anything else runs.
template <class Operation>
void RequireIoSuccess(Operation &&operation)
{
    errno = 0;
    const bool succeeded = operation();
    const int error = errno;
    if (!succeeded)
        ThrowIoFailure(error);
}
