/*
 * Reads pixels of the various QImage formats as colours or as palette indexes. The constructor
 * resolves the colours of all 256 indexes once for indexed and mono pictures, while colourAt works
 * out a single pixel from the image it is given. ReadColorValue puts the bitmap and bounds checks
 * in front of colourAt and repacks its result.
 */
#include "model/PixelReader.h"

#include "model/Failure.h"
#include "model/Picture.h"

#include <QColor>

namespace {

QRgb IndexedColour(const QImage &indexed, int index)
{
    // Without a colour table the index itself is the grey level; with one, an index past its end
    // reads as black.
    if (indexed.colorCount() == 0)
        return qRgb(index, index, index);
    return index < indexed.colorCount() ? indexed.color(index) : qRgb(0, 0, 0);
}

} // namespace

PixelReader::PixelReader(const QImage &image) : m_image(image)
{
    const QImage::Format format = image.format();
    m_indexed = format == QImage::Format_Indexed8 || format == QImage::Format_Mono
                || format == QImage::Format_MonoLSB;
    if (m_indexed) {
        for (int index = 0; index < kIndexes; ++index)
            m_indexColours[size_t(index)] = IndexedColour(m_image, index);
    }
}

// Does not check x and y; the caller must keep them inside the image.
QRgb PixelReader::colourAt(const QImage &image, int x, int y)
{
    const uchar *line = image.constScanLine(y);
    switch (image.format()) {
    case QImage::Format_Indexed8:
        return IndexedColour(image, line[x]);
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return IndexedColour(image, monoIndex(image.format(), line, x));
    case QImage::Format_RGB888: {
        const uchar *pixel = line + 3 * x;
        return qRgb(pixel[0], pixel[1], pixel[2]);
    }
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return reinterpret_cast<const QRgb *>(line)[x];
    default:
        // pixelColor() undoes premultiplied alpha, pixel() would not.
        return image.pixelColor(x, y).rgba();
    }
}

// Use the returned pointer, not scratch: for Indexed8 it points into the image's own line and
// scratch stays untouched. Mono rows need scratch to hold count bytes.
const uchar *PixelReader::indexRow(int y, int x, int count, uchar *scratch) const
{
    const uchar *line = m_image.constScanLine(y);
    if (m_image.format() == QImage::Format_Indexed8)
        return line + x;
    for (int i = 0; i < count; ++i)
        scratch[i] = uchar(monoIndex(m_image.format(), line, x + i));
    return scratch;
}

uint32_t ReadColorValue(const Picture &picture, int32_t x, int32_t y)
{
    if (!picture.isBitmap())
        throw Failure(QStringLiteral("Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält"));
    const QImage &image = picture.image;
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return kOutsideBitmap;
    const QRgb rgb = PixelReader::colourAt(image, x, y);
    // The alpha is dropped and red moves to the low byte: 0xFF010203 becomes 0x00030201. The top
    // byte is 0, so no pixel can equal kOutsideBitmap.
    return MakeColorValue(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                          static_cast<uint8_t>(qBlue(rgb)));
}
