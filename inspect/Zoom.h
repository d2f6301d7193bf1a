#pragma once

#include <QSize>

class QLabel;

// What a zoom changes besides the image window: the settings window's zoom
// text, and the space the image windows may fill, which the window is fitted
// into.
struct ZoomView
{
    QLabel *zoomText = nullptr;
    QSize available;
};

// Shows the current image window's zoom in the zoom text, sizes its
// picture to the zoom and fits the window around it. Nothing without a
// current image window.
void ApplyZoom(const ZoomView &view);

// The zoom buttons: the current image window's zoom doubled up to 100 %,
// or halved down to 1.5625 %, and applied.
void ZoomIn(const ZoomView &view);
void ZoomOut(const ZoomView &view);
