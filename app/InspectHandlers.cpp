// The handlers of the probe and the zoom buttons; inspect/ holds their steps.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/TForm3.h"
#include "inspect/Probe.h"
#include "inspect/Zoom.h"
#include "platform/PictureControl.h"

// The picture comes from this window's Image1, while the swatch is the settings window's control
// of the same name. The readouts lie in two other windows, so Form1 and Form2 must exist.
void TForm3::Pholen(int32_t x, int32_t y)
{
    ProbeReadouts readouts;
    readouts.x = Form2->SpinEdit1;
    readouts.y = Form2->SpinEdit2;
    readouts.red = Form2->SpinEdit3;
    readouts.green = Form2->SpinEdit4;
    readouts.blue = Form2->SpinEdit5;
    readouts.swatch = Form2->Image1;
    readouts.statusBar = Form1->StatusBar1;
    readouts.table = Form1->TemperatureTable;
    ProbePixel(Image1->picture(), x, y, readouts);
}

void TForm2::ZoomplusClick()
{
    // The size is asked for at each click, as the window may have been resized since the last.
    ZoomIn(ZoomView{Zoomtext, Form1->AvailableSize()});
}

void TForm2::ZoomminClick()
{
    ZoomOut(ZoomView{Zoomtext, Form1->AvailableSize()});
}
