/*
 * Collects rows of floats in a strip buffer and writes each full strip to the TIFF. The
 * constructor sets the tags first, since they fix the layout; then nextRow() and rowDone()
 * alternate for each row, and finish() writes what remains and closes the file.
 */
#include "formats/TiffFloatWriter.h"

#include "formats/TiffDevice.h"
#include "model/Failure.h"

#include <QIODevice>
#include <algorithm>
#include <tiffio.h>

namespace {

[[noreturn]] void ThrowWriteFailure()
{
    throw Failure(QStringLiteral("TIFF-Datei kann nicht geschrieben werden"));
}

} // namespace

TiffFloatWriter::TiffFloatWriter(QIODevice &device, int width, int height) : m_width(width)
{
    // Classic TIFF addresses 4 GiB; larger pictures need BigTIFF.
    const bool big = double(width) * double(height) * 4 > 3.5e9;
    // For example, 30000 x 30000 floats take 3.6e9 bytes and get BigTIFF.
    m_tiff = OpenTiffOnDevice(device, big ? "w8" : "w");
    if (!m_tiff)
        ThrowWriteFailure();
    TIFFSetField(m_tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(m_tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(m_tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(m_tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(32));
    TIFFSetField(m_tiff, TIFFTAG_SAMPLEFORMAT, uint16_t(SAMPLEFORMAT_IEEEFP));
    TIFFSetField(m_tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISBLACK));
    TIFFSetField(m_tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(m_tiff, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_NONE));
    // At width 640 a row is 2560 bytes, giving 409 rows a strip; rows over 1 MiB would give 0 and
    // are raised to 1.
    m_rowsPerStrip = std::clamp(int((1 << 20) / (qint64(width) * 4)), 1, height);
    TIFFSetField(m_tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(m_rowsPerStrip));
    m_strip.resize(size_t(m_rowsPerStrip) * size_t(width));
}

TiffFloatWriter::~TiffFloatWriter()
{
    if (m_tiff)
        TIFFClose(m_tiff);
}

void TiffFloatWriter::rowDone()
{
    if (++m_rowsInStrip == m_rowsPerStrip)
        writeStrip();
}

// The strip as it lies in memory: uncompressed, nothing to encode.
void TiffFloatWriter::writeStrip()
{
    const tmsize_t bytes = tmsize_t(m_rowsInStrip) * m_width * tmsize_t(sizeof(float));
    if (TIFFWriteRawStrip(m_tiff, m_nextStrip++, m_strip.data(), bytes) != bytes)
        ThrowWriteFailure();
    m_rowsInStrip = 0;
}

void TiffFloatWriter::finish()
{
    // The last strip may be shorter than the others.
    if (m_rowsInStrip > 0)
        writeStrip();
    // Flushed separately because TIFFClose returns no result.
    const bool written = TIFFFlush(m_tiff) == 1;
    TIFFClose(m_tiff);
    // Keeps the destructor from closing the file again.
    m_tiff = nullptr;
    if (!written)
        ThrowWriteFailure();
}
