/*
 * Streams temperatures into a QIODevice as an uncompressed float TIFF, through libtiff's client
 * callbacks. Rows gather in m_strip and go out one strip at a time; finish() writes the incomplete
 * last strip, flushes and closes. Strips are numbered in the order they fill, so rows must come
 * from top to bottom.
 */
#include "analysis/TiffRowWriter.h"

#include "model/GreyKeys.h"

#include "model/Failure.h"

#include <QIODevice>
#include <algorithm>
#include <tiffio.h>

namespace {

QIODevice &DeviceOf(thandle_t handle)
{
    return *static_cast<QIODevice *>(handle);
}

tmsize_t ReadNothing(thandle_t, void *, tmsize_t)
{
    return 0;
}

tmsize_t WriteTo(thandle_t handle, void *data, tmsize_t size)
{
    // A failed write returns -1, which stays distinct from any requested size because tmsize_t is
    // signed.
    return tmsize_t(DeviceOf(handle).write(static_cast<const char *>(data), qint64(size)));
}

toff_t SeekIn(thandle_t handle, toff_t offset, int whence)
{
    QIODevice &device = DeviceOf(handle);
    // toff_t is unsigned; the cast makes a backward offset negative again before it is added.
    qint64 target = qint64(offset);
    if (whence == SEEK_CUR)
        target += device.pos();
    else if (whence == SEEK_END)
        target += device.size();
    return device.seek(target) ? toff_t(device.pos()) : toff_t(-1);
}

// Leaves the device open: it belongs to the caller and outlives the TIFF handle.
int CloseNothing(thandle_t)
{
    return 0;
}

toff_t SizeOf(thandle_t handle)
{
    return toff_t(DeviceOf(handle).size());
}

// The library's own messages would go to standard error in English; the
// device's state tells whether writing worked.
void Quiet(const char *, const char *, va_list) {}

[[noreturn]] void ThrowWriteFailure()
{
    throw Failure(QStringLiteral("TIFF-Datei kann nicht geschrieben werden"));
}

} // namespace

TiffRowWriter::TiffRowWriter(QIODevice &device, const TemperatureScale &scale, int width, int height)
    : m_scale(scale), m_width(width)
{
    // These handlers apply to the whole process, not just to this file.
    TIFFSetErrorHandler(Quiet);
    TIFFSetWarningHandler(Quiet);
    // Classic TIFF addresses 4 GiB; larger pictures need BigTIFF.
    const bool big = double(width) * double(height) * 4 > 3.5e9;
    m_tiff = TIFFClientOpen("temperatures", big ? "w8" : "w", &device, ReadNothing, WriteTo, SeekIn, CloseNothing,
                            SizeOf, nullptr, nullptr);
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
    // Strips of about 1 MiB: a width of 1000 gives 1048576 / 4000 = 262 rows. The clamp keeps one
    // row for very wide pictures and no more rows than the picture has; width and height must be
    // at least 1.
    m_rowsPerStrip = std::clamp(int((1 << 20) / (qint64(width) * 4)), 1, height);
    TIFFSetField(m_tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(m_rowsPerStrip));
    m_strip.resize(size_t(m_rowsPerStrip) * size_t(width));
}

TiffRowWriter::~TiffRowWriter()
{
    if (m_tiff)
        TIFFClose(m_tiff);
}

void TiffRowWriter::writeRow(const GreyKeys &keys, int y, int x, int width)
{
    // Rows lie m_width floats apart in the strip, so `width` has to equal m_width.
    keys.mapRow(y, x, width, m_scale.values(), m_strip.data() + size_t(m_rowsInStrip) * size_t(m_width));
    if (++m_rowsInStrip == m_rowsPerStrip)
        writeStrip();
}

// The strip as it lies in memory: uncompressed, nothing to encode.
void TiffRowWriter::writeStrip()
{
    // Only the rows gathered so far count: 600 rows at 262 per strip leave 76 for the last one.
    const tmsize_t bytes = tmsize_t(m_rowsInStrip) * m_width * tmsize_t(sizeof(float));
    if (TIFFWriteRawStrip(m_tiff, m_nextStrip++, m_strip.data(), bytes) != bytes)
        ThrowWriteFailure();
    m_rowsInStrip = 0;
}

void TiffRowWriter::finish()
{
    if (m_rowsInStrip > 0)
        writeStrip();
    // TIFFClose returns no result, so success has to be taken from the flush beforehand.
    const bool written = TIFFFlush(m_tiff) == 1;
    TIFFClose(m_tiff);
    // Cleared before the throw, or the destructor would close the handle a second time.
    m_tiff = nullptr;
    if (!written)
        ThrowWriteFailure();
}
