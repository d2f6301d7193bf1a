#pragma once

#include <cstdint>

// The grey levels 0..255 of a pixel and of the temperature table.
constexpr int kGreyLevels = 256;

// The key a pixel reads as: its grey level, or kNotGrey for a pixel that is
// not grey, so that a table of kKeyCount entries answers for every pixel.
constexpr uint16_t kNotGrey = kGreyLevels;
constexpr int kKeyCount = kGreyLevels + 1;

// The indexes of an indexed picture: one byte each.
constexpr int kIndexes = 256;
