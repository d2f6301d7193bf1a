/*
 * Builds test pictures in memory, encodes them through BmpCorpus and compares colours.
 * WriteBitmapFile relies on WriteBmp and turns its failure into an empty path.
 */
#include "support/ImageFiles.h"

#include "bmpcorpus/BmpWriter.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

bool WriteBmp(const QString &path, const QImage &image)
{
    BmpCorpus::BmpForm form;
    form.bitsPerPixel = image.format() == QImage::Format_Indexed8 ? 8 : 24;
    const QByteArray bytes = BmpCorpus::EncodeBmp(image, form).bytes;
    QFile file(path);
    // A short write counts as failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString WriteBitmapFile(const QTemporaryDir &dir, const QString &name, const QImage &image)
{
    const QString path = dir.filePath(name);
    return WriteBmp(path, image) ? path : QString();
}

QImage GreyPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> greys;
    for (int g = 0; g < 256; ++g)
        greys.append(qRgb(g, g, g));
    image.setColorTable(greys);
    // Fills with index 0, which the table maps to black; a new QImage has uninitialised pixels.
    image.fill(0);
    return image;
}

// Alpha is ignored. With tolerance 2, reds of 100 and 102 match, 100 and 103 don't.
bool IsNear(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}
