#pragma once

#include "analysis/TemperatureRowWriter.h"
#include "analysis/TemperatureScale.h"

#include <vector>

class QIODevice;
struct tiff;

// A one-channel 32-bit floating-point TIFF (SampleFormat IEEE), NaN where a
// pixel has no temperature, written in strips as the rows come.
class TiffRowWriter : public TemperatureRowWriter
{
public:
    TiffRowWriter(QIODevice &device, const TemperatureScale &scale, int width, int height);
    ~TiffRowWriter() override;
    void writeRow(const uint16_t *keys, int width) override;
    void finish() override;

private:
    const TemperatureScale &m_scale;
    tiff *m_tiff = nullptr;
    std::vector<float> m_row;
    int m_nextRow = 0;
};
