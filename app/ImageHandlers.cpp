// The handlers of the image commands and of the selector;
// images/ImageCommands.h holds their steps.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageCommands.h"

#include <QComboBox>

namespace {

// Built afresh for each command from Form1 and Form2, so both windows must exist by then. The
// dialog and the image counter are passed as pointers to the main window's own members, not as
// copies.
ImageDesk Desk()
{
    ImageDesk desk;
    desk.mainWindow = Form1;
    desk.clientArea = Form1->ClientArea();
    desk.pictureDialog = &Form1->OpenPictureDialog1;
    desk.imageCount = &Form1->ImageCount;
    // A function, so the size is worked out when asked for, not when the desk is built.
    desk.availableSize = [] { return Form1->AvailableSize(); };
    desk.settingsWindow = Form2;
    desk.selector = Form2->Bilder;
    desk.zoomText = Form2->Zoomtext;
    return desk;
}

} // namespace

void TForm1::ffnen1Click()
{
    OpenImage(Desk());
}

void TForm1::Ersetzen1Click()
{
    ReplaceImage(Desk());
}

void TForm1::Lschen2Click()
{
    CloseImage(Desk());
}

void TForm2::BilderChange()
{
    SelectImage(Bilder->currentIndex(), Form1->ClientArea());
}
