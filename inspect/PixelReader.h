#pragma once

#include "inspect/ColorValue.h"

struct Picture;

// The colour value of pixel (x, y) of a picture's bitmap in memory, for
// every pixel format (indexed ones through their colour table).
// kOutsideBitmap for a point outside the bitmap. Throws Failure when the
// picture holds no bitmap.
uint32_t ReadColorValue(const Picture &picture, int32_t x, int32_t y);
