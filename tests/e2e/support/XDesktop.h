#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// The X desktop seen from outside the program: the pointer and keyboard of
// the X server (through xdotool, so the window manager and the X server's
// grabs take part as with a user's hand), window properties (xprop) and
// screenshots (import). Needs only QtCore, so a test that runs the program
// as a separate process can use it as well.
namespace XDesktop {

// True when DISPLAY names an X server.
bool HaveDisplay();

// Runs a desktop tool, waiting a bounded time, and gives its standard
// output. On failure ok is false and the reason has been printed.
QString Run(const QString &program, const QStringList &arguments, bool *ok = nullptr);

// The real pointer, in screen coordinates.
bool MovePointer(QPoint global);
bool PressButton(int button = 1);
bool ReleaseButton(int button = 1);
bool ClickAt(QPoint global, int button = 1);
// Key names as xdotool knows them ("Return", "alt+n", "Down").
bool Keys(const QStringList &keys);
bool Type(const QString &text);

// Top-level client windows from the bottom of the stack to the top.
QList<quint64> StackingOrder();
// The atoms of _NET_WM_STATE, e.g. "_NET_WM_STATE_MAXIMIZED_VERT".
QStringList WindowStates(quint64 window);
// _NET_WM_NAME of a window.
QString WindowName(quint64 window);
// Visible windows of a process whose title matches the pattern exactly.
QList<quint64> VisibleWindows(qint64 pid, const QString &title);
quint64 ActiveWindow();
// The value of a window property as xprop prints it after "=", e.g.
// "0x3, 0x4, 0xa, 0x0, 0x0"; empty when the window has no such property.
QString PropertyValue(quint64 window, const QString &atom);
// A client window's frame on the screen: its own geometry grown by the
// window manager's _NET_FRAME_EXTENTS.
QRect FrameGeometry(quint64 window);
// The window that has the X server's keyboard focus.
quint64 FocusWindow();

// The folder in the build tree that takes screenshots.
QString OutputDir();
// Saves a PNG of the X screen (or the part given) under the name and
// returns its path; empty when that failed.
QString SaveScreenshot(const QString &name, const QRect &part = QRect());

} // namespace XDesktop
