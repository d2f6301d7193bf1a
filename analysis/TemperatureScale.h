#pragma once

#include "analysis/TableTexts.h"
#include "analysis/TemperatureText.h"

#include <array>
#include <cstdint>
#include <optional>

// The temperatures a table assigns to grey levels, for computing with them.
// Key 256 stands for a pixel that has no temperature (not grey); the
// entry of a grey level that holds no temperature reads as none as well.
class TemperatureScale
{
public:
    static constexpr int kNoTemperature = 256;
    static constexpr int kKeys = 257;

    // Throws Failure naming the first two lines whose units differ.
    explicit TemperatureScale(const TableTexts &texts);

    bool has(int key) const { return m_readings[size_t(key)].has_value(); }
    const TemperatureReading &reading(int key) const { return *m_readings[size_t(key)]; }
    // NaN where there is none.
    float value(int key) const { return m_values[size_t(key)]; }
    const std::array<float, kKeys> &values() const { return m_values; }
    // The unit all entries share, empty when none names one.
    const QString &unit() const { return m_unit; }
    // The most decimals any entry carries.
    int decimals() const { return m_decimals; }

private:
    std::array<std::optional<TemperatureReading>, kKeys> m_readings;
    std::array<float, kKeys> m_values{};
    QString m_unit;
    int m_decimals = 0;
};

// The line of the mask file that holds a grey level's entry, counted from 1.
inline int MaskLineOf(int grey)
{
    return grey + 1;
}
