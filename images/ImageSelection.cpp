// Which image window is current: its activation and the selector.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageList.h"
#include "images/TForm3.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QSignalBlocker>

void TForm3::FormActivate()
{
    CurrentImage = this;
    {
        // Setting the selection here must never run BilderChange; activated()
        // only fires for the user's choice, the blocker keeps it that way.
        const QSignalBlocker blocker(Form2->Bilder);
        Form2->Bilder->setCurrentIndex(Tag >= 0 && Tag < Form2->Bilder->count() ? Tag : -1);
    }
    Form2->Zoomtext->setText(ZoomText(Zoom));
}

void TForm2::BilderChange()
{
    const int selected = Bilder->currentIndex();
    for (TForm3 *image = FirstImage; image; image = image->Next) {
        if (image->Tag == selected) {
            CurrentImage = image;
            Form1->ClientArea()->setActiveSubWindow(image);
            image->activateWindow();
            image->widget()->setFocus();
            return;
        }
    }
}
