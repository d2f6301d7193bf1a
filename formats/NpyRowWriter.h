#pragma once

#include "formats/ChunkedOutput.h"
#include "formats/TemperatureRowWriter.h"
#include "analysis/TemperatureScale.h"


class QIODevice;

// NumPy's .npy format 1.0: little-endian float32, shape (height, width),
// C order, NaN where a pixel has no temperature.
class NpyRowWriter : public TemperatureRowWriter, public TemperatureValueWriter
{
public:
    NpyRowWriter(QIODevice &device, const TemperatureScale &scale, int width, int height);
    // For values at hand.
    NpyRowWriter(QIODevice &device, int width, int height);
    void writeRow(const GreyKeys &keys, int y, int x, int width) override;
    void writeValues(const float *values, int width) override;
    void finish() override { m_output.flush(); }

private:
    ChunkedOutput m_output;
    const TemperatureScale *m_scale = nullptr;
};
