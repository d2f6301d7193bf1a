#include "inspect/PixelReader.h"

#include "platform/Failure.h"
#include "platform/Picture.h"

#include <QColor>

namespace {

QRgb IndexedColor(const QImage &image, int x, int y)
{
    const int index = image.pixelIndex(x, y);
    // Drawing shows a picture without colour table as grey levels and an
    // index past the table as black; reading agrees with what is shown.
    if (image.colorCount() == 0)
        return qRgb(index, index, index);
    return index < image.colorCount() ? image.color(index) : qRgb(0, 0, 0);
}

QRgb PixelColor(const QImage &image, int x, int y)
{
    switch (image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return IndexedColor(image, x, y);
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
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return kOutsideBitmap;
    const QRgb rgb = PixelColor(image, x, y);
    return MakeColorValue(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                          static_cast<uint8_t>(qBlue(rgb)));
}
