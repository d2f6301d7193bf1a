#pragma once

#include "analysis/TemperatureStatistics.h"

#include <algorithm>

// The temperatures a false-colour scale runs between.
struct TemperatureRange
{
    double lowest = 0;
    double highest = 0;

    // Where a temperature lies on the scale, 0 at the lowest and 1 at the
    // highest, outside that beyond its ends; 0 when the range is one value.
    double position(double value) const
    {
        const double span = highest - lowest;
        return span > 0 ? (value - lowest) / span : 0.0;
    }
    // The temperature at a position.
    double at(double position) const { return lowest + (highest - lowest) * position; }
};

// From the lowest to the highest temperature of the statistics, which must
// have some.
inline TemperatureRange RangeOf(const TemperatureStatistics &statistics)
{
    return TemperatureRange{statistics.lowest, statistics.highest};
}

// The range that spans both.
inline TemperatureRange Spanning(const TemperatureRange &a, const TemperatureRange &b)
{
    return TemperatureRange{std::min(a.lowest, b.lowest), std::max(a.highest, b.highest)};
}
