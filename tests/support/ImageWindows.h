#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class ScriptedFileDialogs;
class TForm3;

// Opening image windows and using the mouse on their pictures the way a
// user does: through the open command and through the main window's
// window-system window, so that Qt picks the receiver and keeps the
// implicit grab after a press.
namespace ImageWindows {

// Opens a file through "Öffnen" as the user does: the scripted dialog
// chooses `path`, the command runs inside the failure guard (a file that
// cannot be read shows its box), and the events it caused arrive. The
// current image window afterwards, the new one when the file opened.
TForm3 *open(ScriptedFileDialogs &dialogs, const QString &path);

// A point of a window's picture, in picture coordinates.
void press(TForm3 *window, Qt::MouseButton button, QPoint onPicture);
void move(TForm3 *window, QPoint onPicture);
void release(TForm3 *window, Qt::MouseButton button, QPoint onPicture);

} // namespace ImageWindows
