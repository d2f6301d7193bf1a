#pragma once

#include <QString>

// A broken promise found by a fuzz target: prints `problem` and aborts, so
// that libFuzzer keeps the input as a crash. Does nothing when it is empty.
void RequireNothingWrong(const QString &problem);

// Creates the application object and the program's two windows, once, for
// checks that need the temperature table. They live until the process ends.
void StartProgramWindows();
