#pragma once

#include "formats/TemperatureRowWriter.h"
#include "analysis/TemperatureScale.h"

#include <vector>

class QIODevice;
struct tiff;

// A one-channel 32-bit floating-point TIFF (SampleFormat IEEE), NaN where a
// pixel has no temperature, uncompressed, written a strip of about 1 MiB at
// a time as the rows come.
class TiffRowWriter : public TemperatureRowWriter, public TemperatureValueWriter
{
public:
    TiffRowWriter(QIODevice &device, const TemperatureScale &scale, int width, int height);
    // For values at hand.
    TiffRowWriter(QIODevice &device, int width, int height);
    ~TiffRowWriter() override;
    void writeRow(const GreyKeys &keys, int y, int x, int width) override;
    void writeValues(const float *values, int width) override;
    void finish() override;

private:
    const TemperatureScale *m_scale = nullptr;
    tiff *m_tiff = nullptr;
    void writeStrip();

    int m_rowsPerStrip = 1;
    std::vector<float> m_strip;
    int m_rowsInStrip = 0;
    int m_width = 0;
    uint32_t m_nextStrip = 0;
};
