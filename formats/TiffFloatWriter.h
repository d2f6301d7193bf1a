#pragma once

#include <QtGlobal>
#include <vector>

class QIODevice;
struct tiff;

// A one-channel 32-bit floating-point TIFF (SampleFormat IEEE),
// uncompressed, BigTIFF when classic TIFF cannot address it, written a
// strip of about 1 MiB at a time as the rows come: the layout of every
// TIFF the tool writes.
class TiffFloatWriter
{
public:
    // Throws Failure when the device takes no TIFF.
    TiffFloatWriter(QIODevice &device, int width, int height);
    ~TiffFloatWriter();
    TiffFloatWriter(const TiffFloatWriter &) = delete;
    TiffFloatWriter &operator=(const TiffFloatWriter &) = delete;

    // Where the next row's `width` values go, valid until rowDone().
    float *nextRow() { return m_strip.data() + size_t(m_rowsInStrip) * size_t(m_width); }
    // The row nextRow() gave is filled. Throws Failure.
    void rowDone();
    // After the last row. Throws Failure.
    void finish();

private:
    void writeStrip();

    tiff *m_tiff = nullptr;
    int m_rowsPerStrip = 1;
    std::vector<float> m_strip;
    int m_rowsInStrip = 0;
    int m_width = 0;
    quint32 m_nextStrip = 0;
};
