#pragma once

#include <QPoint>

class ModalDriver;

// The program run inside the test process: its real windows on the X
// server, created as the program creates them.
namespace Program {

// Runs the start-up and waits until the main window is on the screen and
// active. Every test starts with a fresh program.
bool Start();

// Answers or closes what is left open and destroys the windows. With a
// failed test it first reports what was on the screen.
void Stop();

// The modal windows of the running program.
ModalDriver &Dialogs();

// Moves the settings window, which starts at the top-left corner of the
// screen over the menu bar, to the given place and waits until the window
// manager has put it there.
bool MoveSettingsWindow(QPoint topLeft);

} // namespace Program
