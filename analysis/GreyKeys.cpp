/*
 * Reads pixels as keys, directly for the formats listed in row() and by way of a converted copy
 * for others. The constructor works out the key of each index once, so that rows of an indexed
 * picture need only table lookups.
 */
#include "analysis/GreyKeys.h"

#include "platform/PictureSampling.h"

#include <algorithm>

GreyKeys::GreyKeys(const QImage &image) : m_image(image)
{
    const QImage::Format format = image.format();
    // With one byte per pixel from here on, row() and mapRow() can address pixel x of these
    // pictures directly.
    if (format == QImage::Format_Mono || format == QImage::Format_MonoLSB)
        m_image = image.convertToFormat(QImage::Format_Indexed8);
    m_indexed = m_image.format() == QImage::Format_Indexed8;
    if (m_indexed) {
        for (int index = 0; index < 256; ++index)
            m_indexKeys[size_t(index)] = KeyOf(IndexedColor(m_image, index));
    }
}

void GreyKeys::row(int y, int x, int width, uint16_t *keys) const
{
    const uchar *line = m_image.constScanLine(y);
    switch (m_image.format()) {
    case QImage::Format_Indexed8:
        for (int i = 0; i < width; ++i)
            keys[i] = m_indexKeys[line[x + i]];
        return;
    case QImage::Format_RGB888:
        for (int i = 0; i < width; ++i) {
            const uchar *pixel = line + 3 * (x + i);
            keys[i] = pixel[0] == pixel[1] && pixel[0] == pixel[2] ? pixel[0] : 256;
        }
        return;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: {
        const auto *pixels = reinterpret_cast<const QRgb *>(line);
        for (int i = 0; i < width; ++i)
            keys[i] = KeyOf(pixels[x + i]);
        return;
    }
    default: {
        // Converts only the requested stretch, so its pixels start at 0 and x must not be added
        // again.
        const QImage piece = m_image.copy(x, y, width, 1).convertToFormat(QImage::Format_RGB32);
        const auto *pixels = reinterpret_cast<const QRgb *>(piece.constScanLine(0));
        for (int i = 0; i < width; ++i)
            keys[i] = KeyOf(pixels[i]);
        return;
    }
    }
}
