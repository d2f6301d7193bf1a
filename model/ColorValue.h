#pragma once

#include <cstdint>

// A colour packed into 32 bits: red in bits 0-7, green in 8-15, blue in
// 16-23, bits 24-31 zero. A point outside a bitmap reads as all bits set.
constexpr uint32_t kOutsideBitmap = 0xFFFFFFFFu;

constexpr uint32_t MakeColorValue(uint8_t red, uint8_t green, uint8_t blue)
{
    return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16;
}

constexpr uint8_t RedOf(uint32_t color) { return static_cast<uint8_t>(color); }
constexpr uint8_t GreenOf(uint32_t color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t BlueOf(uint32_t color) { return static_cast<uint8_t>(color >> 16); }
