#pragma once

#include <QImage>
#include <QSize>

// Scales a picture to a size by nearest-neighbour sampling: every target
// pixel is one source pixel, whole rows and columns are left out (or
// repeated), nothing is blended. Target pixel (i, j) shows source pixel
// (floor(i * w / W), floor(j * h / H)), so at a zoom of 100 / 2^k the pixel
// drawn at a pointer position is the one the probe reads there. The result
// is in a format that paints as a plain copy (RGB32, or premultiplied ARGB32
// for pictures with alpha). Only the sampled pixels are read.
QImage ScaleNearest(const QImage &source, QSize size);
