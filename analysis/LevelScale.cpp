#include "analysis/LevelScale.h"

#include "analysis/TwoHalves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The lowest and highest temperature of `count` values, folded into the
// two given.
void FoldRange(const float *values, int count, float &lowest, float &highest)
{
    int i = 0;
#if defined(__SSE2__)
    // Four values at a time; a value without a temperature stands in as
    // the running minimum or maximum itself.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 largest = _mm_set1_ps(std::numeric_limits<float>::max());
    __m128 low = _mm_set1_ps(lowest);
    __m128 high = _mm_set1_ps(highest);
    for (; i + 4 <= count; i += 4) {
        const __m128 value = _mm_loadu_ps(values + i);
        const __m128 has = _mm_cmple_ps(_mm_and_ps(value, magnitude), largest);
        low = _mm_min_ps(low, _mm_or_ps(_mm_and_ps(has, value), _mm_andnot_ps(has, low)));
        high = _mm_max_ps(high, _mm_or_ps(_mm_and_ps(has, value), _mm_andnot_ps(has, high)));
    }
    float lows[4], highs[4];
    _mm_storeu_ps(lows, low);
    _mm_storeu_ps(highs, high);
    lowest = *std::min_element(lows, lows + 4);
    highest = *std::max_element(highs, highs + 4);
#endif
    for (; i < count; ++i) {
        const float value = values[i];
        const bool has = HasTemperature(value);
        lowest = has && value < lowest ? value : lowest;
        highest = has && value > highest ? value : highest;
    }
}

} // namespace

std::optional<TemperatureRange> RangeOf(const TemperatureMatrix &matrix)
{
    float lowest[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    float highest[2] = {-lowest[0], -lowest[0]};
    InTwoHalves(matrix.height(), qint64(matrix.width()) * matrix.height() >= kManyValues,
                [&](int part, int from, int to) {
                    for (int y = from; y < to; ++y)
                        FoldRange(matrix.row(y), matrix.width(), lowest[part], highest[part]);
                });
    const float low = std::min(lowest[0], lowest[1]);
    const float high = std::max(highest[0], highest[1]);
    if (low > high)
        return std::nullopt;
    return TemperatureRange{low, high};
}

LevelScale::LevelScale(const TemperatureRange &range)
    : m_range(range), m_levelsPerDegree(range.highest > range.lowest ? kTopLevel / (range.highest - range.lowest) : 0)
{
}

void LevelScale::quantise(const float *values, int count, uchar *levels, Counts &counts) const
{
    // In float, exact enough for 255 levels.
    const float lowest = float(m_range.lowest);
    const float highest = float(m_range.highest);
    // A range narrower than about 1e-36 has more levels per degree than a
    // float holds: the difference is then scaled up by a power of two first
    // (exactly), and by one otherwise, which changes nothing.
    const bool narrow = m_levelsPerDegree > double(std::numeric_limits<float>::max());
    const float prescale = narrow ? 0x1p100f : 1.0f;
    const float levelsPerDegree = float(narrow ? m_levelsPerDegree / 0x1p100 : m_levelsPerDegree);
    // Counted here and added once: threads that quantise side by side
    // would otherwise write one cache line all the time.
    qint64 none = 0;
    qint64 clipped = 0;
    int i = 0;
#if defined(__SSE2__)
    // Sixteen values at a time, the same steps as below.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 largest = _mm_set1_ps(std::numeric_limits<float>::max());
    const __m128 low = _mm_set1_ps(lowest);
    const __m128 high = _mm_set1_ps(highest);
    const __m128 scale = _mm_set1_ps(levelsPerDegree);
    const __m128 first = _mm_set1_ps(prescale);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 top = _mm_set1_ps(float(kTopLevel));
    const __m128i noneLevel = _mm_set1_epi32(kNoTemperatureLevel);
    // Set lanes of a four-lane mask; the machine's population count is not
    // part of the baseline instruction set.
    static constexpr int kLanes[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    for (; i + 16 <= count; i += 16) {
        __m128i quarter[4];
        for (int q = 0; q < 4; ++q) {
            const __m128 raw = _mm_loadu_ps(values + i + 4 * q);
            const __m128 has = _mm_cmple_ps(_mm_and_ps(raw, magnitude), largest);
            const __m128 value = _mm_or_ps(_mm_and_ps(has, raw), _mm_andnot_ps(has, low));
            const __m128 outside = _mm_or_ps(_mm_cmplt_ps(value, low), _mm_cmpgt_ps(value, high));
            const __m128 level =
                _mm_min_ps(_mm_max_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(_mm_sub_ps(value, low), first), scale), half), _mm_setzero_ps()), top);
            const __m128i whole = _mm_cvttps_epi32(level);
            const __m128i kept = _mm_castps_si128(has);
            quarter[q] = _mm_or_si128(_mm_and_si128(kept, whole), _mm_andnot_si128(kept, noneLevel));
            none += 4 - kLanes[_mm_movemask_ps(has)];
            clipped += kLanes[_mm_movemask_ps(outside)];
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(levels + i),
                         _mm_packus_epi16(_mm_packs_epi32(quarter[0], quarter[1]), _mm_packs_epi32(quarter[2], quarter[3])));
    }
#endif
    for (; i < count; ++i) {
        const bool has = HasTemperature(values[i]);
        const float value = has ? values[i] : lowest;
        const bool outside = value < lowest || value > highest;
        const float level = std::min(std::max((value - lowest) * prescale * levelsPerDegree + 0.5f, 0.0f), float(kTopLevel));
        levels[i] = has ? uchar(int(level)) : kNoTemperatureLevel;
        none += !has;
        clipped += outside;
    }
    counts.noTemperature += none;
    counts.clipped += clipped;
}
