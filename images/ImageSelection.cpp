// Which image window is current: its activation and the selector.
#include "images/ImageCommands.h"
#include "images/ImageList.h"
#include "images/TForm3.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QSignalBlocker>

void ActivateImage(TForm3 *window, QComboBox *selector, QLabel *zoomText)
{
    CurrentImage = window;
    {
        // Setting the selection here must never run BilderChange; activated()
        // only fires for the user's choice, the blocker keeps it that way.
        const QSignalBlocker blocker(selector);
        selector->setCurrentIndex(window->Tag >= 0 && window->Tag < selector->count() ? window->Tag : -1);
    }
    zoomText->setText(ZoomText(window->Zoom));
}

void SelectImage(int index, QMdiArea *clientArea)
{
    for (TForm3 *image = FirstImage; image; image = image->Next) {
        if (image->Tag == index) {
            CurrentImage = image;
            clientArea->setActiveSubWindow(image);
            image->activateWindow();
            image->widget()->setFocus();
            return;
        }
    }
}
