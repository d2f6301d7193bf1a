#pragma once

#include <QImage>
#include <QString>

// A loaded picture. Bitmaps keep the pixel format their file suggests
// (8-bit files stay 8-bit indexed, uncompressed 24-bit files stay 24-bit);
// icons are pictures that are no bitmap, so their pixels cannot be probed.
struct Picture
{
    enum class Kind { Empty, Bitmap, Icon };

    Kind kind = Kind::Empty;
    QImage image;
    int fileBitsPerPixel = 0;   // as the file declares it; 0 when not known
    QString filePath;           // full path as it was given to the loader

    bool isEmpty() const { return kind == Kind::Empty || image.isNull(); }
    bool isBitmap() const { return kind == Kind::Bitmap && !image.isNull(); }
    int width() const { return image.width(); }
    int height() const { return image.height(); }
};
