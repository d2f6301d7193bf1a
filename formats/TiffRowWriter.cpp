/*
 * Maps each row of grey keys through the scale's values directly into the strip buffer of
 * TiffFloatWriter, then reports it filled.
 */
#include "formats/TiffRowWriter.h"

#include "model/GreyKeys.h"

TiffRowWriter::TiffRowWriter(QIODevice &device, const TemperatureScale &scale, int width, int height)
    : m_scale(scale), m_tiff(device, width, height)
{
}

void TiffRowWriter::writeRow(const GreyKeys &keys, int y, int x, int width)
{
    keys.mapRow(y, x, width, m_scale.values(), m_tiff.nextRow());
    m_tiff.rowDone();
}
