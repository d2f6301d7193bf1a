#pragma once

#include "formats/GuardedMapping.h"
#include "formats/MatrixReader.h"

#include <QIODevice>
#include <cstdint>

struct tiff;

// A TIFF of one sample per pixel: 32- or 64-bit floating point, 8- or
// 16-bit (and 32-bit) signed or unsigned integers, in strips or tiles,
// compressed in any way libtiff reads. Each page is a frame. Uncompressed
// strips of float32 in this machine's byte order under the identity
// transform are mapped from a file (GuardedMapping) or shared with a
// buffer; anything else is read a strip or tile at a time.
class TiffMatrixReader : public MatrixReader
{
public:
    // Reads from the device, which holds the file from its first byte and
    // outlives the reader. Throws Failure for a device that holds no TIFF.
    TiffMatrixReader(QIODevice &device, const ValueTransform &transform);
    ~TiffMatrixReader() override;

    int frameCount() const override { return m_frames; }
    TemperatureMatrix frame(int index) override;
    void requireIntact() override;
    std::function<void()> intactCheck() const override;

private:
    std::shared_ptr<const FloatRows> mapStrips(uint32_t width, uint32_t height);

    QIODevice &m_device;
    ValueTransform m_transform;
    tiff *m_tiff = nullptr;
    int m_frames = 0;
    HandedOutMappings m_handedOut;
};
