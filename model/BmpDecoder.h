#pragma once

#include <QImage>

class QIODevice;

// Pictures whose pixels would need more memory than this are refused
// before anything is allocated: 1 GiB holds a 16000 × 16000 8-bit, an
// 18000 × 18000 24-bit and a 16384 × 16384 32-bit picture.
constexpr qint64 kMaxPixelBytes = qint64(1) << 30;

struct DecodedBmp
{
    QImage image;
    int bitsPerPixel = 0;   // as the file declares it
};

// Decodes a Windows bitmap from the device's current position.
//
// Up to 8 bits per pixel (palette, RLE4, RLE8) give Format_Indexed8 with
// the palette as colour table, uncompressed 24 bits give Format_RGB888
// (bytes reordered on the way in, never widened); 16, 32 and bit-field
// pixels give Format_RGB32, or Format_ARGB32 when the file has an alpha
// mask. Rows are read in one pass (model/BmpRows.h).
//
// Every size is checked before the picture is allocated: a file shorter
// than its pixel data throws StreamReadError, a picture over
// kMaxPixelBytes throws BitmapTooLarge.
DecodedBmp DecodeBmp(QIODevice &device);
