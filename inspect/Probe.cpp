// The pixel probe: what a press and a drag on a picture read, and the
// image window's handlers that run it.
#include "inspect/Probe.h"

#include "images/TForm3.h"
#include "inspect/PointerToBitmap.h"
#include "model/PixelReader.h"
#include "platform/PictureControl.h"
#include "platform/SpinEdit.h"
#include "platform/StatusBar.h"
#include "platform/Swatch.h"
#include "temperature/TemperatureTable.h"

#include <QColor>

namespace {

// A probe that fails (a picture that is no bitmap) ends probing, so that
// the rest of the drag does not raise the same failure on every move.
void ProbeOrStop(TForm3 &window, int32_t x, int32_t y)
{
    try {
        window.Pholen(x, y);
    } catch (...) {
        ProbeActive = false;
        throw;
    }
}

} // namespace

void ProbePixel(const Picture &picture, int32_t x, int32_t y, const ProbeReadouts &readouts)
{
    const uint32_t color = ReadColorValue(picture, x, y);
    readouts.x->setValue(x);
    readouts.y->setValue(y);
    const uint8_t red = RedOf(color);
    const uint8_t green = GreenOf(color);
    const uint8_t blue = BlueOf(color);
    readouts.red->setValue(red);
    readouts.green->setValue(green);
    readouts.blue->setValue(blue);
    if (IsGrey(qRgb(red, green, blue)))
        readouts.statusBar->setPanelText(1, LookupTemperature(*readouts.table, red));
    ShowColor(readouts);
}

void ShowColor(const ProbeReadouts &readouts)
{
    const uint32_t color = MakeColorValue(static_cast<uint8_t>(readouts.red->value()),
                                          static_cast<uint8_t>(readouts.green->value()),
                                          static_cast<uint8_t>(readouts.blue->value()));
    readouts.swatch->fill(QColor(RedOf(color), GreenOf(color), BlueOf(color)));
}

// A window without a loaded picture has zoom 0, which no pointer position
// can be converted with; its picture ignores the mouse.
void ProbeMouseDown(TForm3 &window, Qt::MouseButton button, int x, int y)
{
    if (window.Zoom == 0)
        return;
    const int32_t bitmapX = PointerToBitmap(x, window.Zoom);
    const int32_t bitmapY = PointerToBitmap(y, window.Zoom);
    if (button == Qt::LeftButton)
        ProbeActive = true;
    if (ProbeActive)
        ProbeOrStop(window, bitmapX, bitmapY);
}

void ProbeMouseMove(TForm3 &window, int x, int y)
{
    if (!ProbeActive || window.Zoom == 0)
        return;
    const int32_t bitmapX = PointerToBitmap(x, window.Zoom);
    const int32_t bitmapY = PointerToBitmap(y, window.Zoom);
    ProbeOrStop(window, bitmapX, bitmapY);
}

void ProbeMouseUp(TForm3 &, Qt::MouseButton button, int, int)
{
    if (button == Qt::LeftButton)
        ProbeActive = false;
}

void ProbeDeactivate(TForm3 &)
{
    ProbeActive = false;
}
