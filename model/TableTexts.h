#pragma once

#include "model/GreyLevels.h"

#include <QString>
#include <array>
#include <cstdint>

// The 256 entry texts of a temperature table, index = grey level. Entries
// are free texts; the program holds them exactly as typed or read.
using TableTexts = std::array<QString, kGreyLevels>;

// The default entry of a grey level: "kein Eintrag (g)".
QString DefaultTemperature(uint8_t grey);

// Every entry at its default.
TableTexts DefaultTableTexts();

// The line of the mask file that holds a grey level's entry, counted from 1.
constexpr int MaskLineOf(int grey)
{
    return grey + 1;
}
