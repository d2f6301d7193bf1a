#pragma once

#include <QString>
#include <optional>

// A temperature as a table entry writes it: the number exactly as its
// digits give it and the unit it names.
struct TemperatureReading
{
    double value = 0;
    // The number with "." as decimal point and "-" as sign, digits as
    // written ("38.8", "-5", "311.20"), so that it can be written out again
    // without a binary rounding artefact.
    QString number;
    int decimals = 0;
    // "°C" (also for "C"), "K", "°F", or empty when the entry names none.
    QString unit;
};

// Reads an entry's text: after trimming spaces, an optional sign ("-", "+"
// or U+2212), digits, optionally "," or "." and digits, then optionally
// spaces and a unit "°C", "C", "K" or "°F". Every other text holds none.
std::optional<TemperatureReading> ParseTemperatureText(const QString &text);

// Whether temperatures of two units can be compared: an entry without a
// unit agrees with any.
bool UnitsAgree(const QString &unit, const QString &other);
