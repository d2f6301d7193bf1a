/*
 * Copies the uncompressed rows of a bitmap into an already allocated picture, converting pixels on
 * the way. ReadRows takes one of two paths: very long rows that need no unpacking or masking are
 * read straight into their final lines, while others pass through a chunk buffer and are copied,
 * swapped, unpacked or run through the colour masks. The stream is read strictly forward, so a
 * bottom-up file is turned over by choosing the target line, not by seeking.
 */
#include "model/BmpRows.h"

#include "model/BmpHeader.h"
#include "model/BmpStream.h"
#include "model/RedBlueSwap.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// One colour channel of a bit-field pixel, widened to 8 bits with
// rounding (a 5-bit 31 gives 255, 16 gives 132).
class Channel
{
public:
    explicit Channel(quint32 mask)
        : m_mask(mask), m_shift(mask ? qCountTrailingZeroBits(mask) : 0), m_max(mask >> m_shift)
    {
        // Narrow channels are tabulated once, making each pixel a lookup; a wider one, such as 10
        // bits with m_max 1023, is computed per pixel.
        if (m_mask != 0 && m_max <= 255) {
            for (quint32 v = 0; v <= m_max; ++v)
                m_table[v] = Widen(v);
        }
    }

    uchar operator()(quint32 pixel) const
    {
        if (m_mask == 0)
            return 0;
        const quint32 v = (pixel & m_mask) >> m_shift;
        return m_max <= 255 ? m_table[v] : Widen(v);
    }

    bool present() const { return m_mask != 0; }

private:
    // Adding half of m_max rounds to nearest. The product needs 64 bits, since a wide channel
    // times 255 overflows quint32. Both callers rule out an empty mask, so m_max is never 0 here.
    uchar Widen(quint32 v) const { return uchar((quint64(v) * 255 + m_max / 2) / m_max); }

    quint32 m_mask;
    int m_shift;
    quint32 m_max;
    std::array<uchar, 256> m_table{};
};

// Any depth but 1 is unpacked as 4 bits. The leftmost pixel sits in the highest bits: at 1 bit, x
// = 10 is bit 5 of byte 1.
void UnpackIndices(const uchar *row, uchar *line, qint64 width, int bitsPerPixel)
{
    if (bitsPerPixel == 1) {
        for (qint64 x = 0; x < width; ++x)
            line[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    } else {
        for (qint64 x = 0; x < width; ++x)
            line[x] = (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    }
}

class MaskedPixels
{
public:
    explicit MaskedPixels(const BmpHeader &header)
        : m_red(header.masks[BmpHeader::Red]), m_green(header.masks[BmpHeader::Green]),
          m_blue(header.masks[BmpHeader::Blue]), m_alpha(header.masks[BmpHeader::Alpha]),
          m_bytesPerPixel(header.bitsPerPixel / 8)
    {
    }

    void convert(const uchar *row, uchar *line, qint64 width) const
    {
        auto *out = reinterpret_cast<QRgb *>(line);
        for (qint64 x = 0; x < width; ++x) {
            const uchar *p = row + x * m_bytesPerPixel;
            // Pixels are stored lowest byte first; the upper bytes are touched only when the pixel
            // has them, so the last pixel never reads past its row.
            quint32 pixel = p[0] | quint32(p[1]) << 8;
            if (m_bytesPerPixel > 2)
                pixel |= quint32(p[2]) << 16;
            if (m_bytesPerPixel > 3)
                pixel |= quint32(p[3]) << 24;
            out[x] = qRgba(m_red(pixel), m_green(pixel), m_blue(pixel), m_alpha.present() ? m_alpha(pixel) : 255);
        }
    }

private:
    Channel m_red, m_green, m_blue, m_alpha;
    int m_bytesPerPixel;
};

// Rows are read in chunks of about this size: a read call per row costs
// more than the row's pixels on some systems.
constexpr qint64 kChunkBytes = qint64(1) << 20;

} // namespace

void ReadRows(BmpStream &stream, const BmpHeader &header, QImage &image)
{
    const int bpp = header.bitsPerPixel;
    const qint64 width = header.width;
    const qint64 height = header.height;
    const qint64 stride = header.stride();
    const qsizetype bytesPerLine = image.bytesPerLine();
    uchar *bits = image.bits();
    const auto lineOf = [&](qint64 storedRow) {
        return bits + (header.topDown ? storedRow : height - 1 - storedRow) * bytesPerLine;
    };
    // The last row need not carry its padding.
    const auto bytesOfRows = [&](qint64 first, qint64 count) {
        // For 24 bits, width 3 and height 2, a row has 9 bytes and a stride of 12, so both rows
        // together take 12 + 9 = 21 bytes.
        return first + count < height ? count * stride : (count - 1) * stride + header.rowBytes();
    };

    const bool plain = bpp == 8 || image.format() == QImage::Format_RGB888;
    if (plain && stride >= kChunkBytes) {
        // Rows this long are read straight into the picture, one call each.
        for (qint64 i = 0; i < height; ++i) {
            uchar *line = lineOf(i);
            // Every read but the last includes the padding, so a picture line must have room for
            // stride bytes.
            stream.read(line, bytesOfRows(i, 1));
            if (bpp == 24)
                CopySwappingRedAndBlue(line, line, width);
        }
        return;
    }

    const MaskedPixels masked(header);
    // A stride of 3000 gives 349 rows per chunk; a row longer than a chunk still gets one.
    const qint64 rowsPerChunk = std::max<qint64>(1, kChunkBytes / stride);
    QByteArray buffer(std::min(rowsPerChunk, height) * stride, Qt::Uninitialized);
    auto *chunk = reinterpret_cast<uchar *>(buffer.data());
    for (qint64 first = 0; first < height; first += rowsPerChunk) {
        const qint64 count = std::min(rowsPerChunk, height - first);
        stream.read(chunk, bytesOfRows(first, count));
        for (qint64 i = 0; i < count; ++i) {
            const uchar *row = chunk + i * stride;
            uchar *line = lineOf(first + i);
            if (bpp == 8)
                std::memcpy(line, row, width);
            else if (bpp == 24 && plain)
                CopySwappingRedAndBlue(row, line, width);
            else if (bpp < 8)
                UnpackIndices(row, line, width, bpp);
            else
                masked.convert(row, line, width);
        }
    }
}
