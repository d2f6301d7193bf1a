#pragma once

#include "support/Scripted.h"

#include <QString>

class QTemporaryDir;

// Runs the start-up without the event loop, and tears it down again,
// checking that no top-level window outlives the program's windows.
namespace AppFixture {

// start() returns once the main window is placed as the desktop places it.
void start();
void stop();

// The main window covers the screen's work area, as it does once the window
// manager has maximised it (on a desktop some time after it is shown).
bool mainWindowPlaced();

// Number of top-level widgets that are not the program's own windows.
int strayTopLevels();

// A path under QUENDRAL_SOURCE_DIR/examples or the test fixtures.
QString sourcePath(const QString &relative);

// The program started, with file dialogs and message boxes answered from a
// script, for the time of one test function.
struct Session
{
    Session() { start(); }
    ~Session() { stop(); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    ScriptedFileDialogs dialogs;
    ScriptedMessages messages;
};

} // namespace AppFixture
