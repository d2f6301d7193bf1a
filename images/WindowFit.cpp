/*
 * Sizes an image window as its picture plus the frame around it, judging height and width
 * separately, and caps a side that would overrun the available area.
 */
#include "images/WindowFit.h"

#include "images/TForm3.h"
#include "platform/PictureControl.h"

void FitImageWindow(TForm3 *window, QSize available, TooWide tooWide, FitScrolling scrolling)
{
    const QSize frame = window->frameExtent();
    const QSize picture = window->Image1->size();

    const bool fitsHeight = picture.height() + frame.height() <= available.height();
    const bool fitsWidth = picture.width() + frame.width() <= available.width();

    const int height = fitsHeight ? picture.height() + frame.height() : available.height();
    int width = picture.width() + frame.width();
    // A 1200 pixel wide picture in 1000 available pixels gives 1000, or 1000 - 130 = 870 with
    // KeepSettingsRoom.
    if (!fitsWidth)
        width = tooWide == TooWide::AvailableWidth ? available.width() : available.width() - kSettingsRoom;

    if (scrolling == FitScrolling::Adjust)
        window->setAutoScroll(!(fitsHeight && fitsWidth));
    window->resize(width, height);
}
