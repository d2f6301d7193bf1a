#pragma once

#include <Qt>
#include <cstdint>

class SpinEdit;
class StatusBar;
class Swatch;
class TemperatureTableModel;
class TForm3;
struct Picture;

// Where the probe shows what it reads: the settings window's read-outs and
// swatch, status panel 1 of the main window, and the table it looks grey
// levels up in.
struct ProbeReadouts
{
    SpinEdit *x = nullptr;
    SpinEdit *y = nullptr;
    SpinEdit *red = nullptr;
    SpinEdit *green = nullptr;
    SpinEdit *blue = nullptr;
    Swatch *swatch = nullptr;
    StatusBar *statusBar = nullptr;
    const TemperatureTableModel *table = nullptr;
};

// Reads bitmap pixel (x, y) of the picture and shows its position and
// colour, and for a grey pixel the temperature of its grey level in status
// panel 1 (which otherwise keeps its text). A point outside the bitmap
// reads white. Throws Failure when the picture holds no bitmap, before
// anything is shown.
void ProbePixel(const Picture &picture, int32_t x, int32_t y, const ProbeReadouts &readouts);

// Fills the swatch with the colour the red, green and blue read-outs show
// (the low 8 bits of each).
void ShowColor(const ProbeReadouts &readouts);

// The image window's handlers that run the probe, for its Image1MouseDown,
// Image1MouseMove, Image1MouseUp and FormDeactivate. A left press starts
// probing and a left release ends it, as does the window losing the focus;
// while probing, the press and every move probe the pixel under the pointer
// through the window's Pholen, and a probe that fails ends probing. A
// window without a loaded picture (zoom 0) ignores the mouse.
void ProbeMouseDown(TForm3 &window, Qt::MouseButton button, int x, int y);
void ProbeMouseMove(TForm3 &window, int x, int y);
void ProbeMouseUp(TForm3 &window, Qt::MouseButton button, int x, int y);
void ProbeDeactivate(TForm3 &window);
