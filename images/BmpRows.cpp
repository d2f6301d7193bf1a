/*
 * Moves uncompressed bitmap rows from a stream into an image, one row at a time in file order.
 * ReadRows picks the path once per picture: direct rows land in the image's own lines, the rest
 * pass through a buffer and are spread out by UnpackIndices or turned into 32-bit pixels by
 * MaskedPixels, which holds one Channel per colour.
 */
#include "images/BmpRows.h"

#include "images/BmpHeader.h"
#include "images/BmpStream.h"

#include <QImage>

#include <array>
#include <utility>

namespace {

// One colour channel of a bit-field pixel, widened to 8 bits with
// rounding (a 5-bit 31 gives 255, 16 gives 132).
class Channel
{
public:
    // The mask 0x7C00 gives shift 10 and maximum 31. m_max is computed from m_shift, so m_shift
    // must stay declared before it.
    explicit Channel(quint32 mask)
        : m_mask(mask), m_shift(mask ? qCountTrailingZeroBits(mask) : 0), m_max(mask >> m_shift)
    {
        // The table has 256 entries, so a channel wider than 8 bits is left out and widened pixel
        // by pixel instead.
        if (m_mask != 0 && m_max <= 255) {
            for (quint32 v = 0; v <= m_max; ++v)
                m_table[v] = Widen(v);
        }
    }

    uchar operator()(quint32 pixel) const
    {
        // An absent channel has m_max 0, by which Widen would divide.
        if (m_mask == 0)
            return 0;
        const quint32 v = (pixel & m_mask) >> m_shift;
        return m_max <= 255 ? m_table[v] : Widen(v);
    }

    bool present() const { return m_mask != 0; }

private:
    // The product needs 64 bits because a mask may span up to 32. For a 5-bit 1 it is (255 + 15) /
    // 31, which gives 8.
    uchar Widen(quint32 v) const { return uchar((quint64(v) * 255 + m_max / 2) / m_max); }

    quint32 m_mask;
    int m_shift;
    quint32 m_max;
    std::array<uchar, 256> m_table{};
};

// The leftmost pixel sits in the highest bits of its byte. At 1 bit, x = 10 reads row[1] shifted
// right by 5; every other depth is taken as 4 bits.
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
            // Putting the pixel together byte by byte, lowest first, gives the same value on any
            // host byte order.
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

// The file stores blue, green, red; the picture wants red, green, blue.
void SwapRedAndBlue(uchar *line, qint64 width)
{
    for (qint64 x = 0; x < width; ++x, line += 3)
        std::swap(line[0], line[2]);
}

} // namespace

void ReadRows(BmpStream &stream, const BmpHeader &header, QImage &image)
{
    const int bpp = header.bitsPerPixel;
    const bool direct = image.format() == QImage::Format_RGB888 || bpp == 8;
    const qint64 stride = header.stride();
    const qint64 height = header.height;
    const qsizetype bytesPerLine = image.bytesPerLine();
    // A direct row is read with its full stride, so a shorter image line would be overrun.
    Q_ASSERT(bytesPerLine >= (direct ? stride : 0));
    uchar *bits = image.bits();
    const MaskedPixels masked(header);
    QByteArray buffer(direct ? 0 : stride, Qt::Uninitialized);
    auto *row = reinterpret_cast<uchar *>(buffer.data());

    for (qint64 i = 0; i < height; ++i) {
        const qint64 y = header.topDown ? i : height - 1 - i;
        // The last row asks only for rowBytes(), so the file may end without the rest of the
        // stride.
        const qint64 count = i + 1 < height ? stride : header.rowBytes();
        uchar *line = bits + y * bytesPerLine;
        if (direct) {
            stream.read(line, count);
            if (bpp == 24)
                SwapRedAndBlue(line, header.width);
        } else {
            stream.read(row, count);
            if (bpp < 8)
                UnpackIndices(row, line, header.width, bpp);
            else
                masked.convert(row, line, header.width);
        }
    }
}
