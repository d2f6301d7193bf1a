/*
 * Turns a bitmap file or an open device into a Picture, or throws Failure. LoadPicture checks the
 * extension before it opens the file, then hands the file to ReadBitmap, which lets Qt decode it;
 * the path is added once that has succeeded.
 */
#include "images/BitmapLoader.h"

#include "platform/Failure.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

Picture ReadBitmap(QIODevice &device)
{
    QImageReader reader(&device, "bmp");
    reader.setAllocationLimit(0);
    Picture picture;
    picture.image = reader.read();
    if (picture.image.isNull())
        throw Failure(QStringLiteral("Bitmap ist ungültig"));
    picture.kind = Picture::Kind::Bitmap;
    picture.fileBitsPerPixel = picture.image.depth();
    return picture;
}

Picture LoadPicture(const QString &path)
{
    // suffix() takes what follows the last dot, so "a.b.BMP" passes and a name without a dot is
    // refused.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QStringLiteral("bmp"), Qt::CaseInsensitive) != 0)
        throw Failure(QStringLiteral("Unbekannte Bilddateierweiterung (.%1)").arg(suffix));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));
    Picture picture = ReadBitmap(file);
    picture.filePath = path;
    return picture;
}
