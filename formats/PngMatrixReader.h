#pragma once

#include "analysis/TemperatureMatrix.h"
#include "analysis/ValueTransform.h"

#include <QString>

class QIODevice;

// A grey PNG of 16 bits (or 8) per pixel, as some camera tools write raw
// values: each pixel's value through the transform. Throws Failure for a
// file that cannot be read or is not grey.
TemperatureMatrix ReadPngMatrix(const QString &path, const ValueTransform &transform);

// The same from a device open for reading (a PNG that a camera file embeds).
TemperatureMatrix ReadPngMatrix(QIODevice &device, const ValueTransform &transform);
