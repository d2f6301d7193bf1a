#include "analysis/LevelScale.h"

#include "analysis/TwoHalves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#define QUENDRAL_X86 1
#include <immintrin.h>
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
    // Starting from infinity and minus infinity, the first temperature replaces both ends. Each
    // half folds into its own pair, because the two may run at the same time.
    float lowest[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    float highest[2] = {-lowest[0], -lowest[0]};
    InTwoHalves(matrix.height(), qint64(matrix.width()) * matrix.height() >= kManyValues,
                [&](int part, int from, int to) {
                    for (int y = from; y < to; ++y)
                        FoldRange(matrix.row(y), matrix.width(), lowest[part], highest[part]);
                });
    const float low = std::min(lowest[0], lowest[1]);
    const float high = std::max(highest[0], highest[1]);
    // Still the starting values, so no value had a temperature. A single temperature gives low ==
    // high, which is a valid range.
    if (low > high)
        return std::nullopt;
    return TemperatureRange{low, high};
}

// A range without extent gets the factor 0 instead of a division by zero, so a value equal to its
// one temperature lands on level 0.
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

namespace {

// What every way of quantising works with, in float (exact enough for 255
// levels).
struct Steps
{
    float lowest;
    float highest;
    float prescale;
    float levelsPerDegree;
    const float *entries;
    bool measures;
};

Steps StepsOf(const TemperatureRange &range, double levelsPerDegree, const float *entries, bool measures)
{
    // A range narrower than about 1e-36 has more levels per degree than a
    // float holds: the difference is then scaled up by a power of two first
    // (exactly), and by one otherwise, which changes nothing.
    const bool narrow = levelsPerDegree > double(std::numeric_limits<float>::max());
    return Steps{float(range.lowest),
                 float(range.highest),
                 narrow ? 0x1p100f : 1.0f,
                 float(narrow ? levelsPerDegree / 0x1p100 : levelsPerDegree),
                 entries,
                 measures};
}

// Counted by one pass and added to the counts once at its end: threads that
// quantise side by side would otherwise write one cache line all the time.
struct Tally
{
    qint64 none = 0;
    qint64 clipped = 0;
    // The largest difference between a value within the range and its
    // level's entry (a value outside is counted as clipped instead).
    float largestError = 0;

    void addTo(LevelScale::Counts &counts) const
    {
        counts.noTemperature += none;
        counts.clipped += clipped;
        counts.largestError = std::max(counts.largestError, largestError);
    }
};

// The values from `from` on, one at a time: the steps the vector ways take
// for many at once, in the same order (no contraction into fused steps),
// so that each gives the same levels. The level stays in 0 to 254 also when
// a step gives NaN (the maximum keeps its first operand then, as the
// vector maximum keeps its second); an entry that is NaN raises no error.
void QuantiseFrom(const Steps &stepsGiven, const float *values, int from, int count, uchar *levels, Tally &tallyGiven)
{
    // Copies the compiler keeps in registers: a level stored could be
    // either of them otherwise.
    const Steps steps = stepsGiven;
    Tally tally = tallyGiven;
    for (int i = from; i < count; ++i) {
        const bool has = HasTemperature(values[i]);
        const float value = has ? values[i] : steps.lowest;
        const bool outside = value < steps.lowest || value > steps.highest;
        const float scaled = (value - steps.lowest) * steps.prescale * steps.levelsPerDegree + 0.5f;
        const float level = std::min(std::max(0.0f, scaled), float(kTopLevel));
        levels[i] = has ? uchar(int(level)) : kNoTemperatureLevel;
        tally.none += !has;
        tally.clipped += outside;
        if (steps.measures && has && !outside)
            tally.largestError = std::max(tally.largestError, std::abs(value - steps.entries[int(level)]));
    }
    tallyGiven = tally;
}

} // namespace

void LevelScale::quantiseOneByOne(const float *values, int count, uchar *levels, Counts &counts) const
{
    Tally tally;
    QuantiseFrom(StepsOf(m_range, m_levelsPerDegree, m_entries.data(), m_measures), values, 0, count, levels, tally);
    tally.addTo(counts);
}

void LevelScale::quantiseSse2(const float *values, int count, uchar *levels, Counts &counts) const
{
    const Steps steps = StepsOf(m_range, m_levelsPerDegree, m_entries.data(), m_measures);
    Tally tally;
    int i = 0;
#if defined(__SSE2__)
    // Sixteen values at a time, the same steps as one at a time. A value
    // without a temperature goes through the steps as it is (minimum and
    // maximum turn NaN into their second operand) and is replaced by its
    // level at the end; the counts gather in lanes, a set mask lane being -1.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 largest = _mm_set1_ps(std::numeric_limits<float>::max());
    const __m128 low = _mm_set1_ps(steps.lowest);
    const __m128 high = _mm_set1_ps(steps.highest);
    const __m128 first = _mm_set1_ps(steps.prescale);
    const __m128 scale = _mm_set1_ps(steps.levelsPerDegree);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 top = _mm_set1_ps(float(kTopLevel));
    const __m128i noneLevel = _mm_set1_epi32(kNoTemperatureLevel);
    __m128i withLanes = _mm_setzero_si128();
    __m128i clippedLanes = _mm_setzero_si128();
    __m128 error = _mm_setzero_ps();
    const float *const entries = steps.entries;
    const bool measures = steps.measures;
    for (; i + 16 <= count; i += 16) {
        __m128i quarter[4];
        __m128 kept4[4];
        __m128 inside4[4];
        for (int q = 0; q < 4; ++q) {
            const __m128 value = _mm_loadu_ps(values + i + 4 * q);
            const __m128 has = _mm_cmple_ps(_mm_and_ps(value, magnitude), largest);
            const __m128 outside = _mm_and_ps(has, _mm_or_ps(_mm_cmplt_ps(value, low), _mm_cmpgt_ps(value, high)));
            const __m128 scaled = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(_mm_sub_ps(value, low), first), scale), half);
            const __m128i whole = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(scaled, _mm_setzero_ps()), top));
            const __m128i kept = _mm_castps_si128(has);
            quarter[q] = _mm_or_si128(_mm_and_si128(kept, whole), _mm_andnot_si128(kept, noneLevel));
            withLanes = _mm_sub_epi32(withLanes, kept);
            clippedLanes = _mm_sub_epi32(clippedLanes, _mm_castps_si128(outside));
            kept4[q] = value;
            inside4[q] = _mm_andnot_ps(outside, has);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(levels + i),
                         _mm_packus_epi16(_mm_packs_epi32(quarter[0], quarter[1]), _mm_packs_epi32(quarter[2], quarter[3])));
        if (measures) {
            const uchar *level = levels + i;
            for (int q = 0; q < 4; ++q, level += 4) {
                const __m128 entry = _mm_setr_ps(entries[level[0]], entries[level[1]], entries[level[2]], entries[level[3]]);
                // The running maximum second: a NaN entry leaves it as it is.
                error = _mm_max_ps(_mm_and_ps(inside4[q], _mm_and_ps(_mm_sub_ps(kept4[q], entry), magnitude)), error);
            }
        }
    }
    qint32 withs[4], clips[4];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(withs), withLanes);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(clips), clippedLanes);
    tally.none = i - (qint64(withs[0]) + withs[1] + withs[2] + withs[3]);
    tally.clipped = qint64(clips[0]) + clips[1] + clips[2] + clips[3];
    float errors[4];
    _mm_storeu_ps(errors, error);
    tally.largestError = *std::max_element(errors, errors + 4);
#endif
    QuantiseFrom(steps, values, i, count, levels, tally);
    tally.addTo(counts);
}

#if QUENDRAL_X86

bool LevelScale::QuantiseWithAvx2Available()
{
    return __builtin_cpu_supports("avx2");
}

// Thirty-two values at a time, the steps of the SSE2 way in eight lanes.
// The entries are loaded one by one by the levels stored, as there: the
// processor's gather of eight is slower than that. AVX2 alone, without FMA:
// a multiply and add stay two steps.
__attribute__((target("avx2"))) void LevelScale::quantiseAvx2(const float *values, int count, uchar *levels,
                                                              Counts &counts) const
{
    const Steps steps = StepsOf(m_range, m_levelsPerDegree, m_entries.data(), m_measures);
    Tally tally;
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    const __m256 largest = _mm256_set1_ps(std::numeric_limits<float>::max());
    const __m256 low = _mm256_set1_ps(steps.lowest);
    const __m256 high = _mm256_set1_ps(steps.highest);
    const __m256 first = _mm256_set1_ps(steps.prescale);
    const __m256 scale = _mm256_set1_ps(steps.levelsPerDegree);
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 top = _mm256_set1_ps(float(kTopLevel));
    const __m256i noneLevel = _mm256_set1_epi32(kNoTemperatureLevel);
    // Packing works within each 128-bit half; this puts the eight values of
    // each quarter back in a row.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    __m256i withLanes = _mm256_setzero_si256();
    __m256i clippedLanes = _mm256_setzero_si256();
    __m256 error = _mm256_setzero_ps();
    const float *const entries = steps.entries;
    const bool measures = steps.measures;
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        __m256i quarter[4];
        __m256 kept4[4];
        __m256 inside4[4];
        for (int q = 0; q < 4; ++q) {
            const __m256 value = _mm256_loadu_ps(values + i + 8 * q);
            const __m256 has = _mm256_cmp_ps(_mm256_and_ps(value, magnitude), largest, _CMP_LE_OQ);
            const __m256 outside = _mm256_and_ps(
                has, _mm256_or_ps(_mm256_cmp_ps(value, low, _CMP_LT_OQ), _mm256_cmp_ps(value, high, _CMP_GT_OQ)));
            const __m256 scaled =
                _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(_mm256_sub_ps(value, low), first), scale), half);
            const __m256i whole = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(scaled, _mm256_setzero_ps()), top));
            const __m256i kept = _mm256_castps_si256(has);
            quarter[q] = _mm256_blendv_epi8(noneLevel, whole, kept);
            withLanes = _mm256_sub_epi32(withLanes, kept);
            clippedLanes = _mm256_sub_epi32(clippedLanes, _mm256_castps_si256(outside));
            kept4[q] = value;
            inside4[q] = _mm256_andnot_ps(outside, has);
        }
        const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(quarter[0], quarter[1]),
                                                  _mm256_packs_epi32(quarter[2], quarter[3]));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(levels + i), _mm256_permutevar8x32_epi32(bytes, order));
        if (measures) {
            const uchar *level = levels + i;
            for (int q = 0; q < 4; ++q, level += 8) {
                const __m256 entry = _mm256_setr_ps(entries[level[0]], entries[level[1]], entries[level[2]], entries[level[3]],
                                                    entries[level[4]], entries[level[5]], entries[level[6]], entries[level[7]]);
                // The running maximum second: a NaN entry leaves it as it is.
                error = _mm256_max_ps(_mm256_and_ps(inside4[q], _mm256_and_ps(_mm256_sub_ps(kept4[q], entry), magnitude)), error);
            }
        }
    }
    alignas(32) qint32 withs[8], clips[8];
    alignas(32) float errors[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(withs), withLanes);
    _mm256_store_si256(reinterpret_cast<__m256i *>(clips), clippedLanes);
    _mm256_store_ps(errors, error);
    tally.none = i;
    for (int lane = 0; lane < 8; ++lane) {
        tally.none -= withs[lane];
        tally.clipped += clips[lane];
    }
    tally.largestError = *std::max_element(errors, errors + 8);
    QuantiseFrom(steps, values, i, count, levels, tally);
    tally.addTo(counts);
}

bool LevelScale::QuantiseWithAvx512Available()
{
    return __builtin_cpu_supports("avx512f");
}

// GCC takes the intrinsics' undefined start values for uninitialised ones.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

// The entries of sixteen levels, looked up in the 256 entries held in
// sixteen registers: two registers at a time by the lowest five bits of a
// level, then by each higher bit one of two.
struct Avx512Entries
{
    __m512 table[16];

    __attribute__((target("avx512f"))) explicit Avx512Entries(const float *entries)
    {
        for (int k = 0; k < 16; ++k)
            table[k] = _mm512_loadu_ps(entries + 16 * k);
    }
    __attribute__((target("avx512f"))) __m512 at(__m512i level) const
    {
        __m512 pairs[8];
        for (int k = 0; k < 8; ++k)
            pairs[k] = _mm512_permutex2var_ps(table[2 * k], level, table[2 * k + 1]);
        for (int bit = 5, width = 8; bit < 8; ++bit, width /= 2) {
            const __mmask16 upper = _mm512_test_epi32_mask(level, _mm512_set1_epi32(1 << bit));
            for (int k = 0; k < width / 2; ++k)
                pairs[k] = _mm512_mask_blend_ps(upper, pairs[2 * k], pairs[2 * k + 1]);
        }
        return pairs[0];
    }
};

} // namespace

// Sixteen values at a time, the steps of the SSE2 way in sixteen lanes,
// the entries looked up in registers instead of loaded from memory.
__attribute__((target("avx512f,popcnt"))) void LevelScale::quantiseAvx512(const float *values, int count, uchar *levels,
                                                                      Counts &counts) const
{
    const Steps steps = StepsOf(m_range, m_levelsPerDegree, m_entries.data(), m_measures);
    Tally tally;
    const __m512 largest = _mm512_set1_ps(std::numeric_limits<float>::max());
    const __m512 low = _mm512_set1_ps(steps.lowest);
    const __m512 high = _mm512_set1_ps(steps.highest);
    const __m512 first = _mm512_set1_ps(steps.prescale);
    const __m512 scale = _mm512_set1_ps(steps.levelsPerDegree);
    const __m512 half = _mm512_set1_ps(0.5f);
    const __m512 top = _mm512_set1_ps(float(kTopLevel));
    const __m512i noneLevel = _mm512_set1_epi32(kNoTemperatureLevel);
    const Avx512Entries entries(steps.entries);
    const bool measures = steps.measures;
    __m512 error = _mm512_setzero_ps();
    // The last values fewer than sixteen in masked lanes, which load and
    // store nothing.
#pragma GCC unroll 4
    for (int i = 0; i < count; i += 16) {
        const __mmask16 lanes = count - i >= 16 ? __mmask16(0xffff) : __mmask16((1u << (count - i)) - 1);
        const __m512 value = _mm512_maskz_loadu_ps(lanes, values + i);
        const __mmask16 has = lanes & _mm512_cmp_ps_mask(_mm512_abs_ps(value), largest, _CMP_LE_OQ);
        const __mmask16 outside =
            has & (_mm512_cmp_ps_mask(value, low, _CMP_LT_OQ) | _mm512_cmp_ps_mask(value, high, _CMP_GT_OQ));
        const __m512 scaled = _mm512_add_ps(_mm512_mul_ps(_mm512_mul_ps(_mm512_sub_ps(value, low), first), scale), half);
        const __m512i whole = _mm512_cvttps_epi32(_mm512_min_ps(_mm512_max_ps(scaled, _mm512_setzero_ps()), top));
        _mm512_mask_cvtepi32_storeu_epi8(levels + i, lanes, _mm512_mask_blend_epi32(has, noneLevel, whole));
        tally.none += _mm_popcnt_u32(lanes & ~has);
        tally.clipped += _mm_popcnt_u32(outside);
        if (measures) {
            const __m512 distance = _mm512_abs_ps(_mm512_sub_ps(value, entries.at(whole)));
            // The running maximum second: a NaN entry leaves it as it is.
            error = _mm512_mask_max_ps(error, has & ~outside, distance, error);
        }
    }
    alignas(64) float errors[16];
    _mm512_store_ps(errors, error);
    tally.largestError = *std::max_element(errors, errors + 16);
    tally.addTo(counts);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#else

bool LevelScale::QuantiseWithAvx2Available()
{
    return false;
}

void LevelScale::quantiseAvx2(const float *values, int count, uchar *levels, Counts &counts) const
{
    quantiseSse2(values, count, levels, counts);
}

bool LevelScale::QuantiseWithAvx512Available()
{
    return false;
}

void LevelScale::quantiseAvx512(const float *values, int count, uchar *levels, Counts &counts) const
{
    quantiseSse2(values, count, levels, counts);
}

#endif

void LevelScale::quantise(const float *values, int count, uchar *levels, Counts &counts) const
{
    using Way = void (LevelScale::*)(const float *, int, uchar *, Counts &) const;
    static const Way way = QuantiseWithAvx512Available() ? &LevelScale::quantiseAvx512
                           : QuantiseWithAvx2Available() ? &LevelScale::quantiseAvx2
                                                         : &LevelScale::quantiseSse2;
    (this->*way)(values, count, levels, counts);
}
