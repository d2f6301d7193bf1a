#pragma once

#include <QString>
#include <functional>

class QFileDialog;
class QWidget;
class TForm3;

// Steps a user takes again and again, built from UserInput.
namespace Steps {

// A picture of the examples folder.
QString Example(const QString &name);

// Answers an open file dialog: types the path into its name field and
// confirms with Enter. beforeConfirm checks what the dialog shows by then.
void AnswerFileDialog(QWidget *modal, const QString &path,
                      const std::function<void(QFileDialog *)> &beforeConfirm = {});

// Answers an open message box by clicking the button with this caption,
// after checking its caption and text.
void AnswerMessageBox(QWidget *modal, const QString &caption, const QString &text, const QString &button);

// "Datei", "Öffnen", the path typed into the picture dialog. Returns the
// new image window once it is on the screen; nullptr on failure. The
// settings window, which the first picture brings up at the top-left
// corner, is moved off the menu bar.
TForm3 *OpenPicture(const QString &path);

// Where the settings window stands while the tests use the menus.
bool MoveSettingsWindowAside();

} // namespace Steps
