#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// Turning parts of a picture into images that paint as a plain copy: RGB32,
// or premultiplied ARGB32 for pictures with alpha. The painter would convert
// an 8-bit or 24-bit picture pixel by pixel through its generic (and, for
// large areas, multi-threaded) path on every paint; these do it once, and
// only for the pixels asked for.

// Whether the picture is in one of those formats already.
bool PaintsAsCopy(const QImage &image);

// The colour a pixel index of an indexed picture shows: its colour-table
// entry; black past the end of the table; grey level `index` when the
// picture has no table at all.
QRgb IndexedColor(const QImage &indexed, int index);

// An area of the picture as it looks when shown at a size, by
// nearest-neighbour sampling: every shown pixel is one source pixel, whole
// rows and columns are left out (or repeated), nothing is blended. Shown
// pixel (i, j) is source pixel (floor(i * w / W), floor(j * h / H)), so at a
// zoom of 100 / 2^k the pixel drawn at a pointer position is the one the
// probe reads there; at the picture's own size it is pixel (i, j) itself.
// Only the sampled pixels are read.
QImage SampledArea(const QImage &source, QSize shown, QRect area);
