#pragma once

#include <cmath>
#include <limits>

// How a stored value becomes a temperature: T = scale · v + offset (raw
// 16-bit camera data is often kelvin × 100: scale 0.01, offset -273.15).
// A value that is not finite, before or after, is no temperature: NaN.
struct ValueTransform
{
    double scale = 1;
    double offset = 0;

    bool isIdentity() const { return scale == 1 && offset == 0; }
    float operator()(double value) const
    {
        const double temperature = scale * value + offset;
        return std::isfinite(temperature) ? float(temperature) : std::numeric_limits<float>::quiet_NaN();
    }
};
