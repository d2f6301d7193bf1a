// The pixel probe of an image window.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/TForm3.h"
#include "model/PixelReader.h"
#include "inspect/PointerToBitmap.h"
#include "inspect/ShowColor.h"
#include "platform/PictureControl.h"
#include "platform/SpinEdit.h"
#include "platform/StatusBar.h"
#include "temperature/TemperatureTable.h"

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

void TForm3::Pholen(int32_t x, int32_t y)
{
    const uint32_t color = ReadColorValue(Image1->picture(), x, y);
    Form2->SpinEdit1->setValue(x);
    Form2->SpinEdit2->setValue(y);
    const uint8_t red = RedOf(color);
    const uint8_t green = GreenOf(color);
    const uint8_t blue = BlueOf(color);
    Form2->SpinEdit3->setValue(red);
    Form2->SpinEdit4->setValue(green);
    Form2->SpinEdit5->setValue(blue);
    if (red == green && green == blue)
        Form1->StatusBar1->setPanelText(1, LookupTemperature(*Form1->TemperatureTable, red));
    ShowColor();
}

// A window without a loaded picture has zoom 0, which no pointer position
// can be converted with; its picture ignores the mouse.
void TForm3::Image1MouseDown(Qt::MouseButton button, int x, int y)
{
    if (Zoom == 0)
        return;
    const int32_t bitmapX = PointerToBitmap(x, Zoom);
    const int32_t bitmapY = PointerToBitmap(y, Zoom);
    if (button == Qt::LeftButton)
        ProbeActive = true;
    if (ProbeActive)
        ProbeOrStop(*this, bitmapX, bitmapY);
}

void TForm3::Image1MouseMove(int x, int y)
{
    if (!ProbeActive || Zoom == 0)
        return;
    const int32_t bitmapX = PointerToBitmap(x, Zoom);
    const int32_t bitmapY = PointerToBitmap(y, Zoom);
    ProbeOrStop(*this, bitmapX, bitmapY);
}

void TForm3::Image1MouseUp(Qt::MouseButton button, int, int)
{
    if (button == Qt::LeftButton)
        ProbeActive = false;
}

void TForm3::FormDeactivate()
{
    ProbeActive = false;
}
