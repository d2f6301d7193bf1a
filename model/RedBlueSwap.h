#pragma once

#include <QtGlobal>

// A 24-bit bitmap stores blue, green, red; a picture wants red, green,
// blue. These copy `width` pixels of three bytes from `row` to `line`,
// swapping each pixel's first and third byte; `row` may be `line` (the
// pixels are swapped in place), other overlaps are not allowed.
void CopySwappingRedAndBlue(const uchar *row, uchar *line, qint64 width);

// The ways CopySwappingRedAndBlue chooses from at run time, by name: a byte
// at a time, and sixteen bytes at a time with SSSE3 where the processor has
// it (SwapWithSsse3Available).
void CopySwappingRedAndBlueBytewise(const uchar *row, uchar *line, qint64 width);
bool SwapWithSsse3Available();
void CopySwappingRedAndBlueSsse3(const uchar *row, uchar *line, qint64 width);
