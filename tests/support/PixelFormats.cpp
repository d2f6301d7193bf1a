/*
 * Builds small opaque pictures, converts each to a target format and keeps the RGB32 original as
 * the expected look. The coloured picture goes to the colour and indexed formats, the grey one to
 * greyscale and the two-tone one to the monochrome formats, so that no conversion has to round a
 * colour. The last sample is written by index, because it needs values beyond its colour table.
 */
#include "support/PixelFormats.h"

namespace {

// With 5 pixels a 24-bit row has 15 bytes and one of padding, and a 1-bit row ends inside its
// byte.
constexpr int kWidth = 5;
constexpr int kHeight = 4;

QImage Colours()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, qRgb(40 * x + 10, 60 * y + 20, (x * 7 + y * 31) % 256));
    // One step away from grey, so code that takes nearly equal channels for grey gives a wrong
    // colour here.
    image.setPixel(1, 1, qRgb(200, 200, 201));
    return image;
}

QImage Greys()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int g = (x * 53 + y * 17) % 256;
            image.setPixel(x, y, qRgb(g, g, g));
        }
    return image;
}

QImage BlackAndWhite()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

FormatSample Sample(const QString &name, const QImage &expected, QImage::Format format)
{
    return {name, expected.convertToFormat(format), expected};
}

} // namespace

QList<FormatSample> PicturesInEveryFormat()
{
    const QImage colours = Colours();
    QList<FormatSample> samples{
        Sample(QStringLiteral("Indexed8"), colours, QImage::Format_Indexed8),
        Sample(QStringLiteral("RGB888"), colours, QImage::Format_RGB888),
        Sample(QStringLiteral("BGR888"), colours, QImage::Format_BGR888),
        Sample(QStringLiteral("RGB32"), colours, QImage::Format_RGB32),
        Sample(QStringLiteral("ARGB32"), colours, QImage::Format_ARGB32),
        Sample(QStringLiteral("ARGB32_Premultiplied"), colours, QImage::Format_ARGB32_Premultiplied),
        Sample(QStringLiteral("RGBA8888"), colours, QImage::Format_RGBA8888),
        Sample(QStringLiteral("RGBX8888"), colours, QImage::Format_RGBX8888),
        Sample(QStringLiteral("RGBA64"), colours, QImage::Format_RGBA64),
        Sample(QStringLiteral("Grayscale8"), Greys(), QImage::Format_Grayscale8),
        Sample(QStringLiteral("Grayscale16"), Greys(), QImage::Format_Grayscale16),
        Sample(QStringLiteral("Mono"), BlackAndWhite(), QImage::Format_Mono),
        Sample(QStringLiteral("MonoLSB"), BlackAndWhite(), QImage::Format_MonoLSB),
    };

    // Indexes past a short colour table show black.
    QImage shortTable(kWidth, kHeight, QImage::Format_Indexed8);
    shortTable.setColorTable({qRgb(10, 20, 30), qRgb(40, 50, 60)});
    QImage shortExpected(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Runs over 0..3 while the table has two colours: (1, 0) gives index 1 and its second
            // colour, (0, 1) gives index 2 and black.
            const int index = (x + 2 * y) % 4;
            shortTable.scanLine(y)[x] = static_cast<uchar>(index);   // setPixel refuses them
            shortExpected.setPixel(x, y, index < 2 ? shortTable.color(index) : qRgb(0, 0, 0));
        }
    samples.append({QStringLiteral("Indexed8 short table"), shortTable, shortExpected});
    return samples;
}
