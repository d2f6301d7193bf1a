/*
 * Reads a bitmap's headers from front to back and refuses what cannot be decoded. The info
 * header's size decides which layout its fields have. The steps depend on each other: the encoding
 * needs the depth and the row direction, the masks need the encoding, and the palette needs the
 * pixel offset and a stream that already stands behind the masks. The stream is therefore only
 * read forwards, and its position is part of the state the steps share.
 */
#include "model/BmpHeader.h"

#include "model/BmpStream.h"

#include <QtEndian>

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace {

enum : quint32 { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// The fields are little-endian and may lie at odd addresses, so they are converted from bytes and
// not read through a cast pointer.
quint16 U16(const uchar *p) { return qFromLittleEndian<quint16>(p); }
quint32 U32(const uchar *p) { return qFromLittleEndian<quint32>(p); }
qint32 I32(const uchar *p) { return qFromLittleEndian<qint32>(p); }

// The largest size accepted, 124, is also the size of the info buffer in ReadBmpHeader; a larger
// one here needs a larger buffer there.
bool KnownInfoSize(quint32 size)
{
    switch (size) {
    case 12: case 40: case 52: case 56: case 64: case 108: case 124:
        return true;
    default:
        return false;
    }
}

bool OneOf(int value, std::initializer_list<int> allowed)
{
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

bool IsContiguous(quint32 mask)
{
    // A zero mask has 32 trailing zero bits, and shifting a 32-bit value by 32 is undefined.
    if (mask == 0)
        return true;
    mask >>= qCountTrailingZeroBits(mask);
    // A solid block of ones plus one shares no bit with itself: 0x03E0 shifts down to 0x1F, and
    // 0x1F & 0x20 is 0. A mask of 5 has a gap, and 5 & 6 is 4, so it is refused.
    return (mask & (mask + 1)) == 0;
}

bool MasksMakeSense(const quint32 (&masks)[4], int bitsPerPixel)
{
    quint32 seen = 0;
    for (quint32 mask : masks) {
        if (!IsContiguous(mask) || (mask & seen) != 0)
            return false;
        // The depth test comes first because a shift by 32 would be undefined.
        if (bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0)
            return false;
        seen |= mask;
    }
    // An alpha mask alone is not enough; at least one colour must have bits.
    return (masks[BmpHeader::Red] | masks[BmpHeader::Green] | masks[BmpHeader::Blue]) != 0;
}

void SetEncoding(BmpHeader &header, quint32 compression, quint32 infoSize)
{
    const int bpp = header.bitsPerPixel;
    const bool ok = [&] {
        switch (compression) {
        case kRgb:
            header.encoding = BmpHeader::Encoding::Rgb;
            return infoSize == 12 ? OneOf(bpp, {1, 4, 8, 24}) : OneOf(bpp, {1, 4, 8, 16, 24, 32});
        case kRle8:
            header.encoding = BmpHeader::Encoding::Rle8;
            // Run-length rows are accepted bottom-up only, which is why topDown must be set before
            // this call.
            return bpp == 8 && !header.topDown;
        case kRle4:
            header.encoding = BmpHeader::Encoding::Rle4;
            return bpp == 4 && !header.topDown;
        case kBitFields:
        case kAlphaBitFields:
            // The OS/2 header gives these codes other meanings we do not read.
            header.encoding = BmpHeader::Encoding::BitFields;
            return infoSize != 64 && OneOf(bpp, {16, 24, 32});
        default:
            return false;
        }
    }();
    if (!ok)
        throw InvalidBitmap();
}

void ReadMasks(BmpStream &stream, BmpHeader &header, const uchar *info, quint32 infoSize, quint32 compression)
{
    quint32 *masks = header.masks;
    if (header.encoding != BmpHeader::Encoding::BitFields) {
        // Without bit fields, 16-bit pixels hold 5 bits per colour and leave the top bit unused.
        // Alpha stays 0, so the picture is decoded as opaque.
        if (header.bitsPerPixel == 16) {
            masks[BmpHeader::Red] = 0x7C00;
            masks[BmpHeader::Green] = 0x03E0;
            masks[BmpHeader::Blue] = 0x001F;
        } else if (header.bitsPerPixel == 32) {
            masks[BmpHeader::Red] = 0xFF0000;
            masks[BmpHeader::Green] = 0x00FF00;
            masks[BmpHeader::Blue] = 0x0000FF;
        }
        return;
    }
    const int wanted = compression == kAlphaBitFields ? 4 : 3;
    // Masks start at byte 40 of the info header: size 52 holds 3 and 56 holds 4, while the larger
    // forms are clamped to 4.
    const int inHeader = std::clamp<int>((int(infoSize) - 40) / 4, 0, 4);
    if (inHeader >= wanted) {
        // Copies every mask the header holds, even when only 3 are wanted, so an alpha mask is
        // picked up too.
        for (int i = 0; i < inHeader; ++i)
            masks[i] = U32(info + 40 + 4 * i);
    } else if (infoSize == 40) {
        // With the 40-byte header the masks follow it in the file. Reading them moves the stream
        // on to where the palette starts.
        uchar extra[16];
        stream.read(extra, 4 * wanted);
        for (int i = 0; i < wanted; ++i)
            masks[i] = U32(extra + 4 * i);
    } else {
        throw InvalidBitmap();
    }
    if (!MasksMakeSense(header.masks, header.bitsPerPixel))
        throw InvalidBitmap();
}

void ReadPalette(BmpStream &stream, BmpHeader &header, quint32 infoSize, quint32 colorsUsed)
{
    if (header.bitsPerPixel > 8)
        return;
    const int full = 1 << header.bitsPerPixel;
    if (colorsUsed > 256)
        throw InvalidBitmap();
    const qint64 declared = colorsUsed != 0 ? colorsUsed : full;
    const int entrySize = infoSize == 12 ? 3 : 4;
    // Not negative, because the caller has checked that the pixel offset is not before the
    // stream's position. With 800 bytes left before the pixels and 4 bytes an entry, 200 colours
    // are read.
    const qint64 room = (header.pixelOffset - stream.position()) / entrySize;
    const qint64 count = std::min(declared, room);

    QByteArray entries(count * entrySize, Qt::Uninitialized);
    stream.read(entries.data(), entries.size());
    const auto *bytes = reinterpret_cast<const uchar *>(entries.constData());
    header.palette.fill(qRgb(0, 0, 0), full);
    // A 4-bit file may declare 256 colours: all are read to move the stream past them, but only
    // the first 16 are kept.
    for (int i = 0; i < std::min<qint64>(count, full); ++i) {
        const uchar *bgr = bytes + i * entrySize;
        header.palette[i] = qRgb(bgr[2], bgr[1], bgr[0]);
    }
}

} // namespace

BmpHeader ReadBmpHeader(BmpStream &stream)
{
    uchar fileHeader[14];
    // readUpTo lets a file of fewer than 2 bytes count as a missing signature and not as a read
    // error.
    if (stream.readUpTo(fileHeader, 2) != 2 || fileHeader[0] != 'B' || fileHeader[1] != 'M')
        throw InvalidBitmap();
    stream.read(fileHeader + 2, sizeof fileHeader - 2);

    uchar info[124];
    stream.read(info, 4);
    const quint32 infoSize = U32(info);
    if (!KnownInfoSize(infoSize))
        throw InvalidBitmap();
    stream.read(info + 4, infoSize - 4);

    BmpHeader header;
    quint32 compression = kRgb;
    quint32 colorsUsed = 0;
    if (infoSize == 12) {
        header.width = U16(info + 4);
        header.height = U16(info + 6);
        header.bitsPerPixel = U16(info + 10);
    } else {
        header.width = I32(info + 4);
        header.height = I32(info + 8);
        header.bitsPerPixel = U16(info + 14);
        compression = U32(info + 16);
        colorsUsed = U32(info + 32);
    }
    // A negative height marks rows stored from the top down. The 64-bit field can negate even
    // -2147483648, and the result is then refused by the limit below.
    if (header.height < 0) {
        header.topDown = true;
        header.height = -header.height;
    }
    if (header.width <= 0 || header.height <= 0 || header.height > std::numeric_limits<qint32>::max())
        throw InvalidBitmap();

    SetEncoding(header, compression, infoSize);
    ReadMasks(stream, header, info, infoSize, compression);

    header.pixelOffset = U32(fileHeader + 10);
    if (header.pixelOffset < stream.position())
        throw InvalidBitmap();
    ReadPalette(stream, header, infoSize, colorsUsed);
    return header;
}
