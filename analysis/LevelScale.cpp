#include "analysis/LevelScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::optional<TemperatureRange> RangeOf(const TemperatureMatrix &matrix)
{
    // Without branches, so that the compiler can work on several values at
    // once.
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -lowest;
    for (int y = 0; y < matrix.height(); ++y) {
        const float *row = matrix.row(y);
        for (int x = 0; x < matrix.width(); ++x) {
            const float value = row[x];
            const bool has = HasTemperature(value);
            lowest = has && value < lowest ? value : lowest;
            highest = has && value > highest ? value : highest;
        }
    }
    if (lowest > highest)
        return std::nullopt;
    return TemperatureRange{lowest, highest};
}

TemperatureRange Spanning(const TemperatureRange &a, const TemperatureRange &b)
{
    return TemperatureRange{std::min(a.lowest, b.lowest), std::max(a.highest, b.highest)};
}

LevelScale::LevelScale(const TemperatureRange &range)
    : m_range(range), m_levelsPerDegree(range.highest > range.lowest ? kTopLevel / (range.highest - range.lowest) : 0)
{
}

void LevelScale::quantise(const float *values, int count, uchar *levels, Counts &counts) const
{
    // In float and without branches, so that the compiler can work on
    // several values at once; float is exact enough for 255 levels.
    const float lowest = float(m_range.lowest);
    const float highest = float(m_range.highest);
    const float levelsPerDegree = float(m_levelsPerDegree);
    qint64 none = 0;
    qint64 clipped = 0;
    for (int i = 0; i < count; ++i) {
        const bool has = HasTemperature(values[i]);
        const float value = has ? values[i] : lowest;
        const bool outside = value < lowest || value > highest;
        const float level = std::min(std::max((value - lowest) * levelsPerDegree + 0.5f, 0.0f), float(kTopLevel));
        levels[i] = has ? uchar(int(level)) : kNoTemperatureLevel;
        none += !has;
        clipped += outside;
    }
    counts.noTemperature += none;
    counts.clipped += clipped;
}
