/*
 * Turns a file path into a Picture. The extension alone picks the reader, and the file is opened
 * only once the extension is known. Each reader fills in the kind and the image, and the path is
 * added last, so a failure on the way leaves the caller with an exception and no half-filled
 * picture.
 */
#include "model/BitmapLoader.h"

#include "model/BmpDecoder.h"
#include "model/Failure.h"

#include <QFile>
#include <QImageReader>

namespace {

enum class FileKind { Bitmap, Icon, Metafile, Unknown };

// The text after the last "." of the file name; the folder does not count,
// and ":" or "\" are ordinary characters of a name here.
QString ExtensionOf(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole path as the name.
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

FileKind KindOf(const QString &extension)
{
    const auto is = [&](const char *known) {
        return extension.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
    };
    if (is("bmp"))
        return FileKind::Bitmap;
    if (is("ico"))
        return FileKind::Icon;
    if (is("wmf") || is("emf"))
        return FileKind::Metafile;
    return FileKind::Unknown;
}

Picture ReadIcon(QFile &file)
{
    QImageReader reader(&file, "ico");
    Picture picture;
    picture.image = reader.read();
    if (picture.image.isNull())
        throw Failure(QStringLiteral("Symbol ist ungültig"));
    picture.kind = Picture::Kind::Icon;
    return picture;
}

} // namespace

Picture ReadBitmap(QIODevice &device)
{
    DecodedBmp decoded = DecodeBmp(device);
    Picture picture;
    picture.kind = Picture::Kind::Bitmap;
    picture.image = std::move(decoded.image);
    // The image format does not tell the file's depth, since a 1-bit and a 4-bit file both decode
    // to Indexed8; the declared depth is therefore kept beside it.
    picture.fileBitsPerPixel = decoded.bitsPerPixel;
    return picture;
}

Picture LoadPicture(const QString &path)
{
    const QString extension = ExtensionOf(path);
    const FileKind kind = KindOf(extension);
    if (kind == FileKind::Unknown)
        throw Failure(QStringLiteral("Unbekannte Bilddateierweiterung (.%1)").arg(extension));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));

    Picture picture;
    switch (kind) {
    case FileKind::Bitmap:
        picture = ReadBitmap(file);
        break;
    case FileKind::Icon:
        picture = ReadIcon(file);
        break;
    // Refused only after the open, so a metafile that cannot be opened reports that error instead.
    case FileKind::Metafile:
        throw Failure(QStringLiteral("Metadateien (.%1) können hier nicht angezeigt werden").arg(extension));
    // Already refused before the file was opened; the case just completes the switch.
    case FileKind::Unknown:
        break;
    }
    picture.filePath = path;
    return picture;
}
