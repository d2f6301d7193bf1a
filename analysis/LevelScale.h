#pragma once

#include "analysis/TemperatureMatrix.h"
#include "analysis/TemperatureRange.h"

#include <QtGlobal>
#include <array>
#include <optional>

// Values from which a pass over a matrix is worth a second thread.
constexpr qint64 kManyValues = qint64(1) << 22;

// The lowest and highest temperature of a matrix; none when no pixel has one.
std::optional<TemperatureRange> RangeOf(const TemperatureMatrix &matrix);

// Grey levels 0 to 254 spread evenly over a range; level 255 is kept for
// pixels without a temperature (and reads as the white outside a picture).
constexpr int kTopLevel = 254;
constexpr uchar kNoTemperatureLevel = 255;

class LevelScale
{
public:
    explicit LevelScale(const TemperatureRange &range);

    const TemperatureRange &range() const { return m_range; }
    // The temperature between neighbouring levels; a pixel is off its
    // level's temperature by half of it at most.
    double step() const { return (m_range.highest - m_range.lowest) / kTopLevel; }
    // The temperature level g stands for: lowest + g · (highest − lowest) / 254.
    double temperature(int level) const { return m_range.lowest + level * step(); }

    struct Counts
    {
        qint64 noTemperature = 0;
        qint64 clipped = 0;   // below or above the range: level 0 or 254
        // With measureAgainst(): the largest difference between a value
        // within the range and the entry of the level it got.
        float largestError = 0;

        void add(const Counts &other);
    };
    // The temperatures the levels' entries read back as, against which
    // quantise() measures the error.
    static constexpr int kGreyLevelCount = 256;
    void measureAgainst(const std::array<float, kGreyLevelCount> &entries);
    // The nearest level of each value.
    void quantise(const float *values, int count, uchar *levels, Counts &counts) const;
    // The ways quantise() chooses from at run time, by name, each giving the
    // same levels and counts: a value at a time, sixteen at a time with
    // SSE2, thirty-two at a time with AVX2 and sixteen with AVX-512 where
    // the processor has them (QuantiseWith…Available).
    void quantiseOneByOne(const float *values, int count, uchar *levels, Counts &counts) const;
    void quantiseSse2(const float *values, int count, uchar *levels, Counts &counts) const;
    static bool QuantiseWithAvx2Available();
    void quantiseAvx2(const float *values, int count, uchar *levels, Counts &counts) const;
    static bool QuantiseWithAvx512Available();
    void quantiseAvx512(const float *values, int count, uchar *levels, Counts &counts) const;

private:

    TemperatureRange m_range;
    double m_levelsPerDegree = 0;
    std::array<float, kGreyLevelCount> m_entries{};
    bool m_measures = false;
};
