// Zooming the current image window.
#include "inspect/Zoom.h"

#include "images/ImageList.h"
#include "images/TForm3.h"
#include "images/WindowFit.h"
#include "inspect/PointerToBitmap.h"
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

void ApplyZoom(const ZoomView &view)
{
    TForm3 *window = CurrentImage;
    if (!window)
        return;
    const double zoom = window->Zoom;
    view.zoomText->setText(ZoomText(zoom));
    // Each screen pixel shows the bitmap pixel the probe reads there.
    window->Image1->showScaled(QSize(ZoomedSide(window->BitmapWidth, zoom), ZoomedSide(window->BitmapHeight, zoom)),
                               [zoom](int shown) { return PointerToBitmap(shown, zoom); });
    FitImageWindow(window, view.available, TooWide::KeepSettingsRoom, FitScrolling::Keep);
}

void ZoomIn(const ZoomView &view)
{
    TForm3 *window = CurrentImage;
    if (!window)
        return;
    if (window->Zoom < kFullSize)
        window->Zoom *= 2;
    if (window->Zoom > kFullSize)
        window->Zoom = kFullSize;
    ApplyZoom(view);
}

void ZoomOut(const ZoomView &view)
{
    TForm3 *window = CurrentImage;
    if (!window)
        return;
    if (window->Zoom > kSmallestHalvable)
        window->Zoom /= 2;
    ApplyZoom(view);
}
