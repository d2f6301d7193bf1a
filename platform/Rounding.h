#pragma once

#include <cstdint>

// Converts a floating-point value to an integer the way every display
// value here is converted: to the nearest integer, an exact half going to
// the even one, computed in long double (64-bit mantissa on x86-64).
// Values beyond the 32-bit range saturate instead of overflowing.
int32_t RoundHalfEven(long double value);
