#pragma once

#include "analysis/CalibrationFit.h"

#include <QString>
#include <optional>

// The values the command line gives its options and arguments, read from
// their text alone; what a refusal says is the command's own business.

// A whole number in [low, high]: spaces, an optional sign, the digits
// 0 to 9, spaces.
std::optional<int> WholeNumberValue(const QString &text, int low, int high);

// A finite number with "." or "," as decimal mark and an optional
// exponent ("1,5", "-2.5e3").
std::optional<double> DecimalNumberValue(const QString &text);

// A temperature as a table entry writes one, without a unit.
std::optional<double> TemperatureValue(const QString &text);

// "GRAU=TEMP": a grey level 0..255 and a temperature without a unit.
std::optional<ReferencePoint> ReferencePointValue(const QString &text);
