#pragma once

#include <QList>
#include <QRgb>
#include <QtGlobal>

class BmpStream;

// What decoding needs from a bitmap file's headers, checked for sense.
struct BmpHeader
{
    enum class Encoding { Rgb, Rle8, Rle4, BitFields };
    enum Mask { Red, Green, Blue, Alpha };

    qint64 width = 0;
    qint64 height = 0;          // number of rows, always positive
    bool topDown = false;       // first stored row is the top row
    int bitsPerPixel = 0;
    Encoding encoding = Encoding::Rgb;
    quint32 masks[4] = {};      // 16- and 32-bit pixels and bit fields
    QList<QRgb> palette;        // up to 8 bits: exactly 1 << bitsPerPixel colours
    qint64 pixelOffset = 0;     // from the first byte of the file

    bool isRle() const { return encoding == Encoding::Rle8 || encoding == Encoding::Rle4; }
    // Bytes of one stored row without and with its padding to 4 bytes.
    qint64 rowBytes() const { return (width * bitsPerPixel + 7) / 8; }
    qint64 stride() const { return (width * bitsPerPixel + 31) / 32 * 4; }
};

// Reads the file header, the info header (12-byte old form, 40-byte form,
// the V2 to V5 forms and the 64-byte OS/2 form), the bit masks and the
// palette, and leaves the stream behind the palette. Throws
// InvalidBitmap for a missing signature or a header no bitmap can have,
// StreamReadError when the file ends inside the headers or the palette.
//
// A palette shorter than declared, because the pixel data starts earlier,
// is read as far as it goes; missing colours are black.
BmpHeader ReadBmpHeader(BmpStream &stream);
