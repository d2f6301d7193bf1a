/*
 * Decodes a bitmap in a fixed order: headers, output format, proof that the data is long enough,
 * allocation, pixels. Run-length data is read into memory and walked once as a check before the
 * picture exists, then walked again to draw. Uncompressed data is checked by arithmetic on the
 * stream's size and then read row by row straight into the picture.
 */
#include "model/BmpDecoder.h"

#include "model/BmpHeader.h"
#include "model/BmpPixelMemory.h"
#include "model/BmpRle.h"
#include "model/BmpRows.h"
#include "model/BmpStream.h"

#include <limits>

namespace {

QImage::Format DecodedFormat(const BmpHeader &header)
{
    if (header.bitsPerPixel <= 8)
        return QImage::Format_Indexed8;
    // 24-bit pixels with bit fields do not match the fixed byte order of RGB888, so they fall
    // through to a 32-bit format.
    if (header.bitsPerPixel == 24 && header.encoding == BmpHeader::Encoding::Rgb)
        return QImage::Format_RGB888;
    return header.masks[BmpHeader::Alpha] != 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

// a × b, or the largest qint64 when that overflows.
qint64 SaturatingMul(qint64 a, qint64 b)
{
    // Both factors are non-negative here, so overflow can only go upwards, and the saturated
    // result still fails the size comparisons that use it.
    qint64 product;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<qint64>::max() : product;
}

qint64 SaturatingAdd(qint64 a, qint64 b)
{
    qint64 sum;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<qint64>::max() : sum;
}

// Uncompressed rows: the last row need not carry its padding.
void CheckFileHoldsRows(const BmpStream &stream, const BmpHeader &header)
{
    // With a negative size there is nothing to compare against, so the check is skipped.
    if (stream.size() < 0)
        return;
    // For 3 × 2 pixels of 24 bits at offset 54, the stride is 12 and a row has 9 bytes, so the
    // data must reach 54 + 12 + 9 = 75.
    const qint64 rows = SaturatingMul(header.stride(), header.height - 1);
    const qint64 end = SaturatingAdd(SaturatingAdd(header.pixelOffset, rows), header.rowBytes());
    if (end > stream.size())
        throw StreamReadError();
}

qint64 BytesPerLine(qint64 width, QImage::Format format)
{
    const qint64 depth = format == QImage::Format_Indexed8 ? 8 : format == QImage::Format_RGB888 ? 24 : 32;
    // Rounds a line up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which take 16
    // bytes.
    return (width * depth + 31) / 32 * 4;
}

QImage AllocatePicture(const BmpHeader &header, QImage::Format format)
{
    const qint64 bytesPerLine = BytesPerLine(header.width, format);
    if (SaturatingMul(bytesPerLine, header.height) > kMaxPixelBytes)
        throw BitmapTooLarge(header.width, header.height);
    // Run-length data may skip pixels, so only uncompressed pictures are announced as fully
    // written.
    QImage image = AllocatePixels(header.width, header.height, bytesPerLine, format, !header.isRle());
    if (format == QImage::Format_Indexed8)
        image.setColorTable(header.palette);
    return image;
}

} // namespace

DecodedBmp DecodeBmp(QIODevice &device)
{
    BmpStream stream(device);
    const BmpHeader header = ReadBmpHeader(stream);
    const QImage::Format format = DecodedFormat(header);
    DecodedBmp decoded;
    decoded.bitsPerPixel = header.bitsPerPixel;
    if (header.isRle()) {
        stream.skipTo(header.pixelOffset);
        const QByteArray data = stream.readRest(RleDataLimit(header.width, header.height));
        const bool fourBit = header.encoding == BmpHeader::Encoding::Rle4;
        if (!RleDataComplete(data, header.width, header.height, fourBit))
            throw StreamReadError();
        decoded.image = AllocatePicture(header, format);
        DecodeRle(data, fourBit, decoded.image);
    } else {
        CheckFileHoldsRows(stream, header);
        decoded.image = AllocatePicture(header, format);
        stream.skipTo(header.pixelOffset);
        ReadRows(stream, header, decoded.image);
    }
    return decoded;
}
