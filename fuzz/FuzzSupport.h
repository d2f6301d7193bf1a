#pragma once

#include <QString>

// A broken promise found by a fuzz target: prints `problem` and aborts, so
// that libFuzzer keeps the input as a crash. Does nothing when it is empty.
void RequireNothingWrong(const QString &problem);
