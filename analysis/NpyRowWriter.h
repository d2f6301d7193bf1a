#pragma once

#include "analysis/TemperatureRowWriter.h"
#include "analysis/TemperatureScale.h"

#include <vector>

class QIODevice;

// NumPy's .npy format 1.0: little-endian float32, shape (height, width),
// C order, NaN where a pixel has no temperature.
class NpyRowWriter : public TemperatureRowWriter
{
public:
    NpyRowWriter(QIODevice &device, const TemperatureScale &scale, int width, int height);
    void writeRow(const uint16_t *keys, int width) override;

private:
    QIODevice &m_device;
    const TemperatureScale &m_scale;
    std::vector<float> m_row;
};
