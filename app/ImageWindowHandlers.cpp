/*
 * Connects the image windows' events to the probe and to image activation. The handlers are plain
 * functions that receive the window concerned and look up the controls of Form1 and Form2
 * themselves.
 */
#include "app/ImageWindowHandlers.h"

#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageCommands.h"
#include "images/TForm3.h"
#include "inspect/Probe.h"
#include "platform/PictureControl.h"

namespace {

// Collects the read-out controls at each call and probes the picture this window shows at that
// moment.
void Pholen(TForm3 &window, int32_t x, int32_t y)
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
    ProbePixel(window.Image1->picture(), x, y, readouts);
}

void FormActivate(TForm3 &window)
{
    ActivateImage(&window, Form2->Bilder, Form2->Zoomtext);
}

} // namespace

// Can run before the main windows exist, as it does at start-up, since Form1 and Form2 are only
// read when a handler is called. Both must be set by then.
void InstallImageWindowHandlers()
{
    ImageWindowHandlers handlers;
    handlers.FormActivate = FormActivate;
    handlers.FormDeactivate = ProbeDeactivate;
    handlers.Pholen = Pholen;
    handlers.Image1MouseDown = ProbeMouseDown;
    handlers.Image1MouseMove = ProbeMouseMove;
    handlers.Image1MouseUp = ProbeMouseUp;
    TForm3::setHandlers(std::move(handlers));
}
