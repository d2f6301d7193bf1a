#pragma once

#include "formats/TemperatureRowWriter.h"
#include "formats/TiffFloatWriter.h"
#include "analysis/TemperatureScale.h"

class QIODevice;

// The temperatures as a TIFF of floats (TiffFloatWriter.h), NaN where a
// pixel has no temperature.
class TiffRowWriter : public TemperatureRowWriter
{
public:
    TiffRowWriter(QIODevice &device, const TemperatureScale &scale, int width, int height);
    void writeRow(const GreyKeys &keys, int y, int x, int width) override;
    void finish() override { m_tiff.finish(); }

private:
    const TemperatureScale &m_scale;
    TiffFloatWriter m_tiff;
};
