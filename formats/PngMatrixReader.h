#pragma once

#include "analysis/TemperatureMatrix.h"
#include "analysis/ValueTransform.h"

class QIODevice;

// A grey PNG of 16 bits (or 8) per pixel, as some camera tools write raw
// values: each pixel's value through the transform. Throws Failure for a
// device that holds no readable PNG or one that is not grey.
TemperatureMatrix ReadPngMatrix(QIODevice &device, const ValueTransform &transform);
