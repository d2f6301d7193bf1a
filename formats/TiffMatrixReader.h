#pragma once

#include "formats/GuardedMapping.h"
#include "formats/MatrixReader.h"

#include <QFile>
#include <cstdint>

struct tiff;

// A TIFF of one sample per pixel: 32- or 64-bit floating point, 8- or
// 16-bit (and 32-bit) signed or unsigned integers, in strips or tiles,
// compressed in any way libtiff reads. Each page is a frame. Uncompressed
// strips of float32 in this machine's byte order under the identity
// transform are mapped from the file (GuardedMapping); anything else is
// read a strip or tile at a time.
class TiffMatrixReader : public MatrixReader
{
public:
    // Throws Failure for a file that cannot be opened or is no TIFF.
    TiffMatrixReader(const QString &path, const ValueTransform &transform);
    ~TiffMatrixReader() override;

    int frameCount() const override { return m_frames; }
    TemperatureMatrix frame(int index) override;
    void requireIntact() override;

private:
    std::shared_ptr<const FloatRows> mapStrips(uint32_t width, uint32_t height);

    QFile m_file;
    ValueTransform m_transform;
    tiff *m_tiff = nullptr;
    int m_frames = 0;
    HandedOutMappings m_handedOut;
};
