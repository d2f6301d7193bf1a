#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

// What the user sees, for the report of a failing step.
namespace Scene {

// The program's windows, read-outs, status panels, open dialogs, the
// window with the focus and the tool tip, one item a line.
QString Describe();

// Paints every shown window of the program now and waits until the X
// server has the pictures, so that a screenshot shows the present state.
void PaintNow();

// The colour the X screen shows at a point.
QColor PixelOnScreen(QPoint global);

// The colour the settings window's swatch shows on the screen.
QColor SwatchOnScreen();

// Prints the reason and the scene and saves a screenshot of the X screen
// into the build folder, named after the running test.
void Report(const QString &reason);

} // namespace Scene
