#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// A user's hand on the program run in this process. The mouse is the X
// server's pointer, so the window manager, the X server's pointer grabs and
// the program's hover handling see what they see with a real mouse; keys go
// to the program's focused widget as key events. Each function returns
// false, with the reason printed, when the step could not be done.
namespace UserInput {

// Points of a widget in screen coordinates; the centre when none is given.
QPoint OnScreen(const QWidget *widget, QPoint local = QPoint(-1, -1));

bool Click(const QWidget *widget, QPoint local = QPoint(-1, -1));
bool Press(const QWidget *widget, QPoint local);
// Moves the pointer while a button may be held; local may lie outside.
bool MoveTo(const QWidget *widget, QPoint local);
bool Release();
// Lets go of a button a failed test left pressed.
void ReleaseHeldButton();
// Moves the pointer onto the widget and leaves it resting there.
bool Hover(const QWidget *widget);

// Opens a menu of the main window by clicking its title and clicks the
// item. A command that opens a modal window runs once the test waits.
bool ChooseMenu(const QString &menu, const QString &item);

// Types into the widget that has the keyboard focus, which must lie in
// the given window, or into the pop-up list open over it.
bool TypeInFocus(QWidget *window, const QString &text);
// Empties the text field that has the focus and types the text.
bool ReplaceFieldText(QWidget *window, const QString &text);
bool PressKey(QWidget *window, int key);

} // namespace UserInput
