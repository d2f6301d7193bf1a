/*
 * Turns a picture and a form into the bytes of a bitmap file, and works out the colours a reader
 * should get back from it. EncodeBmp picks one of three pixel encoders by depth and compression,
 * then hands the pixel bytes to AssembleBmp, which puts headers, masks and palette in front.
 * Rounding losses go into the expected image along with the stored pixels, so the two must be
 * computed from the same masks. The header's compression code, mask count and height sign derive
 * from the same form that steers the encoders, so a change to one side needs the other.
 */
#include "bmpcorpus/BmpWriter.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace BmpCorpus {

namespace {

enum : quint32 { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

void Append16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void Append32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

int InfoSize(InfoHeader header)
{
    switch (header) {
    case InfoHeader::Core12: return 12;
    case InfoHeader::Info40: return 40;
    case InfoHeader::V4: return 108;
    case InfoHeader::V5: return 124;
    }
    return 40;
}

// The fourth mask counts only with bit fields; in other compressions it is ignored and the picture
// is opaque.
bool HasAlphaMask(const BmpForm &form)
{
    return form.compression == Compression::BitFields && form.masks[3] != 0;
}

quint32 CompressionCode(const BmpForm &form)
{
    switch (form.compression) {
    case Compression::None: return kRgb;
    case Compression::Rle: return form.bitsPerPixel == 8 ? kRle8 : kRle4;
    case Compression::BitFields:
        // V4 and V5 headers have their own alpha mask field, so only the 40-byte header needs the
        // four-mask code.
        return HasAlphaMask(form) && form.header == InfoHeader::Info40 ? kAlphaBitFields : kBitFields;
    }
    return kRgb;
}

// The masks the pixels are written with: the form's bit fields, or what a
// 16- or 32-bit file without bit fields implies.
QList<quint32> EffectiveMasks(const BmpForm &form)
{
    if (form.compression == Compression::BitFields)
        return {form.masks[0], form.masks[1], form.masks[2], form.masks[3]};
    if (form.bitsPerPixel == 16)
        return {0x7C00, 0x03E0, 0x001F, 0};
    return {0xFF0000, 0x00FF00, 0x0000FF, 0};
}

int FileStride(int width, int bitsPerPixel)
{
    // Rows are padded to whole groups of 4 bytes: 9 pixels at 4 bits are 36 bits, (36 + 31) / 32 =
    // 2 groups, so 8 bytes.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// A channel of `bits` bits: what an 8-bit value is stored as, and what the
// stored value means again in 8 bits.
int Quantize(int value8, int bits) { return int(std::lround(value8 * ((1 << bits) - 1) / 255.0)); }
// With 5 bits, 128 is stored as 16, which means 132 again. Zero bits would divide by zero, so
// callers skip empty masks; above 23 bits the product in Quantize no longer fits an int.
int Expand(int stored, int bits) { return int(std::lround(stored * 255.0 / ((1 << bits) - 1))); }

struct MaskChannel
{
    // The set bits must be adjacent, because a value is placed with a single shift: 0x07E0 gives
    // shift 5 and 6 bits.
    quint32 mask;
    int shift() const { return mask ? qCountTrailingZeroBits(mask) : 0; }
    int bits() const { return qPopulationCount(mask); }
};

QByteArray EncodeIndexedRows(const QImage &source, const BmpForm &form)
{
    const int bpp = form.bitsPerPixel;
    const int stride = FileStride(source.width(), bpp);
    QByteArray out;
    for (int i = 0; i < source.height(); ++i) {
        const int y = form.topDown ? i : source.height() - 1 - i;
        const uchar *line = source.constScanLine(y);
        QByteArray row(stride, '\0');
        for (int x = 0; x < source.width(); ++x) {
            const int bitOffset = x * bpp;
            // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
            // 0. An index must fit in bpp bits, or it would spill into its neighbour.
            const int shift = 8 - bpp - bitOffset % 8;
            row[bitOffset / 8] = char(uchar(row[bitOffset / 8]) | (line[x] << shift));
        }
        out.append(row);
    }
    return out;
}

// One pixel's channels as stored and as meant, in the masked forms.
QRgb EncodeMaskedPixel(QRgb colour, const QList<quint32> &masks, bool alpha, quint32 &stored)
{
    const int values[4] = {qRed(colour), qGreen(colour), qBlue(colour), qAlpha(colour)};
    // A colour channel without a mask reads as 0, a missing alpha as opaque.
    int meant[4] = {0, 0, 0, 255};
    stored = 0;
    for (int c = 0; c < 4; ++c) {
        const MaskChannel channel{masks[c]};
        if (channel.mask == 0)
            continue;
        const int v = Quantize(values[c], channel.bits());
        stored |= quint32(v) << channel.shift();
        meant[c] = Expand(v, channel.bits());
    }
    if (!alpha)
        meant[3] = 255;
    return qRgba(meant[0], meant[1], meant[2], meant[3]);
}

// Fills `expected` while encoding, so it must already have the source's size. It is addressed by
// picture row y, whichever order the rows are stored in.
QByteArray EncodeMaskedRows(const QImage &source, const BmpForm &form, QImage &expected)
{
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    const QList<quint32> masks = EffectiveMasks(form);
    const bool alpha = HasAlphaMask(form);
    const bool plain24 = form.bitsPerPixel == 24 && form.compression == Compression::None;
    const int bytesPerPixel = form.bitsPerPixel / 8;
    const int stride = FileStride(source.width(), form.bitsPerPixel);
    QByteArray out;
    for (int i = 0; i < source.height(); ++i) {
        const int y = form.topDown ? i : source.height() - 1 - i;
        QByteArray row(stride, '\0');
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = argb.pixel(x, y);
            quint32 stored = 0;
            if (plain24) {
                stored = quint32(qBlue(colour)) | quint32(qGreen(colour)) << 8 | quint32(qRed(colour)) << 16;
                expected.setPixel(x, y, qRgb(qRed(colour), qGreen(colour), qBlue(colour)));
            } else {
                expected.setPixel(x, y, EncodeMaskedPixel(colour, masks, alpha, stored));
            }
            // The low byte goes first, which puts a 24-bit pixel in the file as blue, green, red.
            for (int b = 0; b < bytesPerPixel; ++b)
                row[x * bytesPerPixel + b] = char(stored >> (8 * b));
        }
        out.append(row);
    }
    return out;
}

// Walks the picture with a pen (x, row) that mirrors the reader's position. Only a reference to
// the image is kept, so it must outlive the encoder; the output is never cleared, so encode() is
// for one call per object.
class RleEncoder
{
public:
    RleEncoder(const QImage &indices, bool fourBit) : m_image(indices), m_fourBit(fourBit) {}

    QByteArray encode()
    {
        const int width = m_image.width();
        const int height = m_image.height();
        int x = 0;
        int row = 0;
        for (;;) {
            int nextX = x;
            int nextRow = row;
            // Searches on copies, since the pen itself may move only when a code is written.
            if (!findNonZero(nextX, nextRow)) {
                code(0, 1);   // end of bitmap: the rest stays index 0
                break;
            }
            // The limit of 4 must match the one in encodeSegment. Starting on four zeros, that
            // method would return x unchanged and this loop would never end.
            if (nextRow == row && nextX - x < 4) {
                x = encodeSegment(row, x);
            } else if (nextRow == row) {
                // A delta holds one byte per direction, so a gap of 300 becomes 255 here and 45 on
                // the next pass.
                const int dx = std::min(nextX - x, 255);
                delta(dx, 0);
                x += dx;
            } else if (nextX >= x && nextX - x <= 255 && nextRow - row <= 255) {
                // Deltas move only right and onward in row order; a next pixel left of the pen
                // needs an end of line first.
                delta(nextX - x, nextRow - row);
                x = nextX;
                row = nextRow;
            } else {
                code(0, 0);   // end of line
                x = 0;
                ++row;
            }
            Q_ASSERT(row < height && x <= width);
        }
        return m_out;
    }

private:
    // Stored rows run bottom-up.
    int at(int x, int row) const { return m_image.constScanLine(m_image.height() - 1 - row)[x]; }

    // Moves x and row to the first non-zero index at or after them in stored order; on false, row
    // has run past the last row.
    bool findNonZero(int &x, int &row) const
    {
        for (; row < m_image.height(); ++row, x = 0) {
            for (; x < m_image.width(); ++x) {
                if (at(x, row) != 0)
                    return true;
            }
        }
        return false;
    }

    // A first byte above 0 is a run length. After a first byte of 0, the second is 0 for end of
    // line, 1 for end of bitmap, 2 for a delta, and from 3 up a count of literal pixels.
    void code(int a, int b)
    {
        m_out.append(char(a));
        m_out.append(char(b));
    }

    void delta(int dx, int dy)
    {
        code(0, 2);
        code(dx, dy);
    }

    // Pixels from x that a run of one byte repeats: equal pixels, or for
    // 4 bits two alternating ones.
    int runLength(int row, int x, int end) const
    {
        int length = 1;
        while (x + length < end && length < 255) {
            // For 4 bits, even distances compare with the first pixel and odd ones with the
            // second: 5 7 5 7 2 gives length 4. Any two pixels therefore already form a run.
            const int model = m_fourBit ? at(x + length % 2, row) : at(x, row);
            if (at(x + length, row) != model)
                break;
            ++length;
        }
        return length;
    }

    void run(int row, int x, int length)
    {
        const int second = m_fourBit && length > 1 ? at(x + 1, row) : 0;
        code(length, m_fourBit ? at(x, row) << 4 | second : at(x, row));
    }

    // The count must be 3 to 255, as smaller values are read as escapes.
    void absolute(int row, int x, int count)
    {
        code(0, count);
        QByteArray bytes;
        for (int i = 0; i < count; ++i) {
            if (!m_fourBit)
                bytes.append(char(at(x + i, row)));
            else if (i % 2 == 0)
                bytes.append(char(at(x + i, row) << 4));
            else
                bytes.back() = char(uchar(bytes.back()) | at(x + i, row));
        }
        // Literal data must fill an even number of bytes: five 4-bit pixels take three bytes and
        // one of padding.
        if (bytes.size() % 2)
            bytes.append('\0');
        m_out.append(bytes);
    }

    // Encodes from x up to the row's end or to four index-0 pixels in a row;
    // returns where it stopped.
    int encodeSegment(int row, int x)
    {
        int end = x;
        int zeros = 0;
        while (end < m_image.width() && zeros < 4) {
            zeros = at(end, row) == 0 ? zeros + 1 : 0;
            ++end;
        }
        // Hands the four zeros back, so that encode() can skip them with a delta or a line end.
        if (zeros == 4)
            end -= 4;
        while (x < end) {
            const int length = runLength(row, x, end);
            // Counts pixels up to the next run of three or more, which is cheaper as a run.
            int literal = 0;
            while (x + literal < end && literal < 255 && runLength(row, x + literal, end) < 3)
                ++literal;
            // In 8 bits, 1 2 4 3 3 3 gives three literals and then a run of three; 1 2 3 3 3 has
            // only two literals, so they go out as runs of one.
            if (length < 3 && literal >= 3) {
                absolute(row, x, literal);
                x += literal;
            } else {
                run(row, x, length);
                x += length;
            }
        }
        return x;
    }

    const QImage &m_image;
    bool m_fourBit;
    QByteArray m_out;
};

} // namespace

// Nothing is inserted: the array must already reach offset + 2.
void Put16(QByteArray &bytes, int offset, quint16 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void Put32(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// Width, height and pixels are not checked against each other, so a caller can build a file whose
// header disagrees with its data.
QByteArray AssembleBmp(const BmpForm &form, qint32 width, qint32 height, const QList<QRgb> &palette,
                       const QByteArray &pixels)
{
    const bool core = form.header == InfoHeader::Core12;
    const int infoSize = InfoSize(form.header);
    const quint32 compression = CompressionCode(form);
    const QList<quint32> masks = EffectiveMasks(form);
    const int masksAfterHeader =
        form.header == InfoHeader::Info40 && form.compression == Compression::BitFields
            ? (compression == kAlphaBitFields ? 4 : 3) : 0;
    const int fullPalette = form.bitsPerPixel <= 8 ? 1 << form.bitsPerPixel : 0;
    // The 12-byte header has no field for a colour count, so its palette is written in full and a
    // short one is filled up with black.
    const int paletteEntries = core ? fullPalette : int(palette.size());
    // A 40-byte header with three masks and no palette gives 14 + 40 + 12 = 66.
    const int pixelOffset = 14 + infoSize + 4 * masksAfterHeader + paletteEntries * (core ? 3 : 4);

    QByteArray out;
    out.append("BM");
    Append32(out, quint32(pixelOffset + pixels.size()));
    Append32(out, 0);
    Append32(out, quint32(pixelOffset));
    Append32(out, quint32(infoSize));
    if (core) {
        // These fields keep only 16 bits and the height has no sign, so this header suits
        // bottom-up forms only.
        Append16(out, quint16(width));
        Append16(out, quint16(height));
        Append16(out, 1);
        Append16(out, quint16(form.bitsPerPixel));
    } else {
        Append32(out, quint32(width));
        Append32(out, quint32(height));
        Append16(out, 1);
        Append16(out, quint16(form.bitsPerPixel));
        Append32(out, compression);
        Append32(out, quint32(pixels.size()));
        Append32(out, 2835);   // 72 dots per inch
        Append32(out, 2835);
        // Zero stands for the full palette: at 4 bits, 16 colours write 0 and 5 colours write 5.
        Append32(out, paletteEntries == fullPalette ? 0 : quint32(paletteEntries));
        Append32(out, 0);
    }
    // V4 and V5 always contain the mask fields; below 16 bits they are zeroed, as indexed pixels
    // have no masks.
    if (infoSize >= 108) {
        for (quint32 mask : masks)
            Append32(out, form.bitsPerPixel >= 16 ? mask : 0);
        Append32(out, 0x73524742);          // colour space "sRGB"
        out.append(QByteArray(36 + 12, '\0')); // end points and gamma, unused with sRGB
    }
    if (infoSize == 124) {
        Append32(out, 4);                   // rendering intent: pictures
        Append32(out, 0);                   // no colour profile
        Append32(out, 0);
        Append32(out, 0);
    }
    for (int i = 0; i < masksAfterHeader; ++i)
        Append32(out, masks[i]);
    for (int i = 0; i < paletteEntries; ++i) {
        const QRgb colour = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        if (!core)
            out.append('\0');
    }
    // The offset was written before the parts it counts, so a field added above must also be added
    // to its sum.
    Q_ASSERT(out.size() == pixelOffset);
    out.append(pixels);
    return out;
}

EncodedBmp EncodeBmp(const QImage &source, const BmpForm &form)
{
    EncodedBmp encoded;
    encoded.expected = QImage(source.size(), QImage::Format_ARGB32);
    QList<QRgb> palette;
    QByteArray pixels;
    // Each index must lie within the colour table, and for 1 and 4 bits also below 1 << bits.
    if (form.bitsPerPixel <= 8) {
        Q_ASSERT(source.format() == QImage::Format_Indexed8);
        palette = source.colorTable();
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x)
                encoded.expected.setPixel(x, y, palette[source.constScanLine(y)[x]] | 0xFF000000u);
        }
        // RleEncoder stores rows bottom-up without looking at topDown, so a run-length form must
        // leave that flag false.
        pixels = form.compression == Compression::Rle
                     ? RleEncoder(source, form.bitsPerPixel == 4).encode()
                     : EncodeIndexedRows(source, form);
    } else {
        pixels = EncodeMaskedRows(source, form, encoded.expected);
    }
    // The sign of the height is all that tells a reader the row order, so it must follow the same
    // flag as the row encoders.
    const int storedHeight = form.topDown ? -source.height() : source.height();
    encoded.bytes = AssembleBmp(form, source.width(), storedHeight, palette, pixels);
    return encoded;
}

} // namespace BmpCorpus
