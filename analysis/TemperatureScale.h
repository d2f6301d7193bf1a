#pragma once

#include "analysis/TemperatureText.h"
#include "model/GreyLevels.h"
#include "model/TableTexts.h"

#include <array>
#include <cstdint>
#include <optional>

// The temperatures a table assigns to grey levels, for computing with them,
// indexed by a pixel's key (model/GreyLevels.h): a pixel that is not grey
// has no temperature, and neither has a grey level whose entry holds none.
class TemperatureScale
{
public:
    // Throws Failure naming the first two lines whose units differ.
    explicit TemperatureScale(const TableTexts &texts);

    bool has(int key) const { return m_readings[size_t(key)].has_value(); }
    const TemperatureReading &reading(int key) const { return *m_readings[size_t(key)]; }
    // NaN where there is none.
    float value(int key) const { return m_values[size_t(key)]; }
    const std::array<float, kKeyCount> &values() const { return m_values; }
    // The unit all entries share, empty when none names one.
    const QString &unit() const { return m_unit; }
    // The most decimals any entry carries.
    int decimals() const { return m_decimals; }

private:
    std::array<std::optional<TemperatureReading>, kKeyCount> m_readings;
    std::array<float, kKeyCount> m_values{};
    QString m_unit;
    int m_decimals = 0;
};
