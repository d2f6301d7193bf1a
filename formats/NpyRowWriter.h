#pragma once

#include "formats/ChunkedOutput.h"
#include "formats/TemperatureRowWriter.h"
#include "analysis/TemperatureScale.h"

#include <QByteArray>

class QIODevice;

// The start of every .npy file the tool writes: magic, version 1.0 and the
// header of a little-endian float32 array of shape (height, width) in C
// order, padded so that the data starts at a multiple of 64.
QByteArray NpyFloatHeader(int width, int height);

// NumPy's .npy format 1.0: little-endian float32, shape (height, width),
// C order, NaN where a pixel has no temperature.
class NpyRowWriter : public TemperatureRowWriter
{
public:
    NpyRowWriter(QIODevice &device, const TemperatureScale &scale, int width, int height);
    void writeRow(const GreyKeys &keys, int y, int x, int width) override;
    void finish() override { m_output.flush(); }

private:
    ChunkedOutput m_output;
    const TemperatureScale &m_scale;
};
