#pragma once

class QApplication;

// The start-up sequence, in pieces so that tests can run it without the
// event loop: prepare the application object, create the two windows,
// and at the end destroy them again.
void PrepareApplication(QApplication &app);
void CreateMainWindows();
void DestroyMainWindows();

// The program: start-up, event loop, clean-up. Returns the exit code.
int RunQuendral(int &argc, char **argv);
