#pragma once

#include "analysis/LevelScale.h"
#include "analysis/TemperatureMatrix.h"

class QIODevice;

// Writes the picture of a matrix as an 8-bit Windows bitmap: indexed, the
// 256 grey levels as its colour table, uncompressed, rows bottom-up, the
// form the viewer's loader reads straight into its picture. Each pixel
// gets its nearest level on the scale. Throws Failure when the device
// takes no more, and before writing anything when the picture is larger
// than the viewer opens.
LevelScale::Counts WriteGreyBitmap(const TemperatureMatrix &matrix, const LevelScale &scale, QIODevice &device);
