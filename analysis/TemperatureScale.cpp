/*
 * Builds the lookup from key to temperature by parsing each grey level's text once and checking
 * the units on the way.
 */
#include "analysis/TemperatureScale.h"

#include "model/Failure.h"

#include <limits>

TemperatureScale::TemperatureScale(const TableTexts &texts)
{
    // Filled beforehand because the loop skips entries that do not parse and visits no key from
    // kGreyLevels on.
    m_values.fill(std::numeric_limits<float>::quiet_NaN());
    int unitGrey = -1;
    for (int grey = 0; grey < kGreyLevels; ++grey) {
        std::optional<TemperatureReading> reading = ParseTemperatureText(texts[size_t(grey)]);
        if (!reading)
            continue;
        if (!reading->unit.isEmpty()) {
            if (unitGrey < 0) {
                unitGrey = grey;
                m_unit = reading->unit;
            } else if (!UnitsAgree(reading->unit, m_unit)) {
                throw Failure(QStringLiteral("Verschiedene Einheiten in der Temperaturmaske: Zeile %1 (%2) und Zeile %3 (%4)")
                                  .arg(MaskLineOf(unitGrey))
                                  .arg(m_unit)
                                  .arg(MaskLineOf(grey))
                                  .arg(reading->unit));
            }
        }
        m_values[size_t(grey)] = float(reading->value);
        m_decimals = std::max(m_decimals, reading->decimals);
        // The move comes last, since the lines above still read the value, unit and decimals.
        m_readings[size_t(grey)] = std::move(reading);
    }
}
