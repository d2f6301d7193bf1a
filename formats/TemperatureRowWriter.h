#pragma once

class GreyKeys;

// Writes the temperatures of a picture row by row, top to bottom, to a
// device it was made for.
class TemperatureRowWriter
{
public:
    virtual ~TemperatureRowWriter() = default;
    // The pixels x..x+width-1 of row y.
    virtual void writeRow(const GreyKeys &keys, int y, int x, int width) = 0;
    // After the last row.
    virtual void finish() {}
};
