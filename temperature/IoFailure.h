#pragma once

#include <QString>
#include <cerrno>

class QIODevice;

// The failure texts of the temperature mask commands for an operating
// system error number.
QString IoFailureText(int error);

// Throws Failure with the text for `error`; 0 (a failure the system did not
// explain) counts as EIO.
[[noreturn]] void ThrowIoFailure(int error);

// Throws Failure for an operation on `device` that failed. `capturedErrno`
// is errno read right after the failing call (set to 0 before it); when the
// system left no number there, a file device's own error kind gives the
// reason.
[[noreturn]] void ThrowDeviceFailure(const QIODevice &device, int capturedErrno);

// Runs `operation` on `device`, which tells whether it succeeded; on failure
// throws with the errno the operation itself left.
template <class Operation>
void RequireDeviceSuccess(const QIODevice &device, Operation &&operation)
{
    errno = 0;
    const bool succeeded = operation();
    const int error = errno;
    if (!succeeded)
        ThrowDeviceFailure(device, error);
}
