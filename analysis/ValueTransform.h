#pragma once

#include <cmath>
#include <limits>

// How a stored value becomes a temperature: T = scale · v + offset (raw
// 16-bit camera data is often kelvin × 100: scale 0.01, offset -273.15).
// A temperature that is not finite, or too large for a float (1e61 from a
// damaged cell), is none: NaN.
struct ValueTransform
{
    double scale = 1;
    double offset = 0;

    bool isIdentity() const { return scale == 1 && offset == 0; }
    float operator()(double value) const
    {
        const double temperature = scale * value + offset;
        if (!(std::abs(temperature) <= std::numeric_limits<float>::max()))
            return std::numeric_limits<float>::quiet_NaN();
        // A temperature too small for a float is 0; adding 0 makes a
        // negative one +0, as a written "-0" reads, not -0.
        return float(temperature) + 0.0f;
    }
};
