// Zooming the current image window.
#include "inspect/Zoom.h"

#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "images/WindowFit.h"
#include "platform/PictureControl.h"
#include "platform/Rounding.h"

#include <QLabel>

namespace {

constexpr double kFullSize = 100;
constexpr double kSmallestHalvable = 2;

// zoom x side / 100, computed as zoom x side x 0.01 in long double, which
// gives the exact quotient rounded for every zoom step and bitmap size.
int ZoomedSide(int32_t side, double zoom)
{
    return RoundHalfEven(static_cast<long double>(zoom) * side * 0.01L);
}

} // namespace

void ApplyZoom()
{
    TForm3 *window = CurrentImage;
    if (!window)
        return;
    Form2->Zoomtext->setText(ZoomText(window->Zoom));
    window->Image1->resize(ZoomedSide(window->BitmapWidth, window->Zoom),
                           ZoomedSide(window->BitmapHeight, window->Zoom));
    FitImageWindow(window, Form1->AvailableSize(), TooWide::KeepSettingsRoom, FitScrolling::Keep);
}

void TForm2::ZoomplusClick()
{
    TForm3 *window = CurrentImage;
    if (!window)
        return;
    if (window->Zoom < kFullSize)
        window->Zoom *= 2;
    if (window->Zoom > kFullSize)
        window->Zoom = kFullSize;
    ApplyZoom();
}

void TForm2::ZoomminClick()
{
    TForm3 *window = CurrentImage;
    if (!window)
        return;
    if (window->Zoom > kSmallestHalvable)
        window->Zoom /= 2;
    ApplyZoom();
}
