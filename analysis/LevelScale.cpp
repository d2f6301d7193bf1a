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
    // Eight values at a time in two running pairs; a value without a
    // temperature is made NaN, which minimum and maximum pass over (they
    // give their second operand when one is NaN).
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 largest = _mm_set1_ps(std::numeric_limits<float>::max());
    const __m128 notANumber = _mm_set1_ps(std::numeric_limits<float>::quiet_NaN());
    const auto temperatureOrNaN = [&](__m128 value) {
        const __m128 has = _mm_cmple_ps(_mm_and_ps(value, magnitude), largest);
        return _mm_or_ps(value, _mm_andnot_ps(has, notANumber));
    };
    __m128 low[2] = {_mm_set1_ps(lowest), _mm_set1_ps(lowest)};
    __m128 high[2] = {_mm_set1_ps(highest), _mm_set1_ps(highest)};
    for (; i + 8 <= count; i += 8) {
        for (int k = 0; k < 2; ++k) {
            const __m128 value = temperatureOrNaN(_mm_loadu_ps(values + i + 4 * k));
            low[k] = _mm_min_ps(value, low[k]);
            high[k] = _mm_max_ps(value, high[k]);
        }
    }
    float lows[4], highs[4];
    _mm_storeu_ps(lows, _mm_min_ps(low[0], low[1]));
    _mm_storeu_ps(highs, _mm_max_ps(high[0], high[1]));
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

void LevelScale::Counts::add(const Counts &other)
{
    noTemperature += other.noTemperature;
    clipped += other.clipped;
    largestError = std::max(largestError, other.largestError);
}

void LevelScale::measureAgainst(const std::array<float, kGreyLevelCount> &entries)
{
    m_entries = entries;
    m_measures = true;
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
    // The largest difference between a value within the range and its
    // level's entry (a value outside is counted as clipped instead).
    float largestError = 0;
    const float *const entries = m_entries.data();
    int i = 0;
#if defined(__SSE2__)
    // Sixteen values at a time, the same steps as below. A value without a
    // temperature goes through the steps as it is (minimum and maximum turn
    // NaN into their second operand) and is replaced by its level at the
    // end; the counts gather in lanes, a set mask lane being -1.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 largest = _mm_set1_ps(std::numeric_limits<float>::max());
    const __m128 low = _mm_set1_ps(lowest);
    const __m128 high = _mm_set1_ps(highest);
    const __m128 scale = _mm_set1_ps(levelsPerDegree);
    const __m128 first = _mm_set1_ps(prescale);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 top = _mm_set1_ps(float(kTopLevel));
    const __m128i noneLevel = _mm_set1_epi32(kNoTemperatureLevel);
    __m128i withLanes = _mm_setzero_si128();
    __m128i clippedLanes = _mm_setzero_si128();
    int vectorised = 0;
    __m128 error = _mm_setzero_ps();
    for (; i + 16 <= count; i += 16) {
        __m128i quarter[4];
        __m128 kept4[4];
        __m128 inside4[4];
        for (int q = 0; q < 4; ++q) {
            const __m128 value = _mm_loadu_ps(values + i + 4 * q);
            const __m128 has = _mm_cmple_ps(_mm_and_ps(value, magnitude), largest);
            const __m128 outside = _mm_and_ps(has, _mm_or_ps(_mm_cmplt_ps(value, low), _mm_cmpgt_ps(value, high)));
            const __m128 level =
                _mm_min_ps(_mm_max_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(_mm_sub_ps(value, low), first), scale), half), _mm_setzero_ps()), top);
            const __m128i whole = _mm_cvttps_epi32(level);
            const __m128i kept = _mm_castps_si128(has);
            quarter[q] = _mm_or_si128(_mm_and_si128(kept, whole), _mm_andnot_si128(kept, noneLevel));
            withLanes = _mm_sub_epi32(withLanes, kept);
            clippedLanes = _mm_sub_epi32(clippedLanes, _mm_castps_si128(outside));
            kept4[q] = value;
            inside4[q] = _mm_andnot_ps(outside, has);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(levels + i),
                         _mm_packus_epi16(_mm_packs_epi32(quarter[0], quarter[1]), _mm_packs_epi32(quarter[2], quarter[3])));
        vectorised += 16;
        if (m_measures) {
            const uchar *level = levels + i;
            for (int q = 0; q < 4; ++q, level += 4) {
                const __m128 entry = _mm_setr_ps(entries[level[0]], entries[level[1]], entries[level[2]], entries[level[3]]);
                error = _mm_max_ps(error, _mm_and_ps(inside4[q], _mm_and_ps(_mm_sub_ps(kept4[q], entry), magnitude)));
            }
        }
    }
    qint32 withs[4], clips[4];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(withs), withLanes);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(clips), clippedLanes);
    none += vectorised - (qint64(withs[0]) + withs[1] + withs[2] + withs[3]);
    clipped += qint64(clips[0]) + clips[1] + clips[2] + clips[3];
    float errors[4];
    _mm_storeu_ps(errors, error);
    largestError = *std::max_element(errors, errors + 4);
#endif
    for (; i < count; ++i) {
        const bool has = HasTemperature(values[i]);
        const float value = has ? values[i] : lowest;
        const bool outside = value < lowest || value > highest;
        const float level = std::min(std::max((value - lowest) * prescale * levelsPerDegree + 0.5f, 0.0f), float(kTopLevel));
        levels[i] = has ? uchar(int(level)) : kNoTemperatureLevel;
        none += !has;
        clipped += outside;
        if (m_measures && has && !outside)
            largestError = std::max(largestError, std::abs(value - entries[int(level)]));
    }
    counts.noTemperature += none;
    counts.clipped += clipped;
    counts.largestError = std::max(counts.largestError, largestError);
}
