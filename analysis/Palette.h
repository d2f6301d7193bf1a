#pragma once

#include <QRgb>

// The colour scales of a false-colour picture.
enum class Palette { Iron, Rainbow, Grey };

// The colour at position t of the scale, 0 (coldest) to 1 (hottest).
QRgb PaletteColour(Palette palette, double t);
