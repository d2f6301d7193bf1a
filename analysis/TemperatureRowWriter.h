#pragma once

#include <cstdint>

// Writes the temperatures of a picture row by row, top to bottom, to a
// device it was made for; each row as its pixels' keys (TemperatureScale).
class TemperatureRowWriter
{
public:
    virtual ~TemperatureRowWriter() = default;
    virtual void writeRow(const uint16_t *keys, int width) = 0;
    // After the last row.
    virtual void finish() {}
};
