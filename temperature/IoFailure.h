#pragma once

#include <QString>

// The failure texts of the temperature mask commands for an operating
// system error number.
QString IoFailureText(int error);

// Throws Failure with the text for `error`; 0 (a failure the system did not
// explain) counts as EIO.
[[noreturn]] void ThrowIoFailure(int error);
