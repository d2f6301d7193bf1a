#pragma once

class QWidget;

// Asks the window manager for a frame with a border and a title bar only:
// no minimise, maximise or close buttons, and only moving as a function.
// The toolkit leaves out the function hints for such a window, and some
// window managers then draw every button; this sets both the decoration and
// the function hints on X11. Call it when the native window exists and
// before it is mapped (from a show event); elsewhere it does nothing.
void RequestTitleOnlyFrame(QWidget *window);
