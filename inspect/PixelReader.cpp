/*
 * Turns one bitmap pixel into a colour value: the kind of picture is checked first, then the
 * bounds, and only then is the pixel fetched in the way its format needs.
 */
#include "inspect/PixelReader.h"

#include "platform/Failure.h"
#include "platform/Picture.h"
#include "platform/PictureSampling.h"

#include <QColor>

namespace {

QRgb PixelColor(const QImage &image, int x, int y)
{
    switch (image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return IndexedColor(image, image.pixelIndex(x, y));
    // Three bytes a pixel in red, green, blue order, so pixel 5 starts at byte 15 of its row.
    case QImage::Format_RGB888: {
        const uchar *pixel = image.constScanLine(y) + 3 * x;
        return qRgb(pixel[0], pixel[1], pixel[2]);
    }
    default:
        // pixelColor() undoes premultiplied alpha, pixel() would not.
        return image.pixelColor(x, y).rgb();
    }
}

} // namespace

uint32_t ReadColorValue(const Picture &picture, int32_t x, int32_t y)
{
    if (!picture.isBitmap())
        throw Failure(QStringLiteral("Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält"));
    const QImage &image = picture.image;
    // PixelColor computes a raw address for RGB888, so this test has to stay ahead of it.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return kOutsideBitmap;
    const QRgb rgb = PixelColor(image, x, y);
    return MakeColorValue(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                          static_cast<uint8_t>(qBlue(rgb)));
}
