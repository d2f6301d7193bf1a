#pragma once

#include "analysis/TemperatureScale.h"

#include <QString>

// Temperatures as the tool writes them for a reader: a decimal comma, the
// table's decimals and its unit, "38,8 °C".
QString TemperatureLabel(double value, const TemperatureScale &scale);

// The unit of a difference of two temperatures: kelvin for degrees Celsius,
// otherwise the table's own.
QString DifferenceUnit(const TemperatureScale &scale);

// A difference of two temperatures, as TemperatureLabel but in
// DifferenceUnit: "12,3 K".
QString DifferenceLabel(double value, const TemperatureScale &scale);
