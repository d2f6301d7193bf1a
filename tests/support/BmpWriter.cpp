/*
 * Builds a bitmap completely in memory, as file header, info header, colour table and pixel rows,
 * and writes it in one go. The sizes are computed first because the headers state them ahead of
 * the data.
 */
#include "support/BmpWriter.h"

#include <QFile>
#include <QtEndian>

namespace {

void Put16(QByteArray &out, quint16 value)
{
    // Converting first makes the bytes the same on a host of either byte order.
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 2);
}

void Put32(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 4);
}

} // namespace

bool WriteBmp(const QString &path, const QImage &image)
{
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const int bitsPerPixel = indexed ? 8 : 24;
    const int paletteEntries = indexed ? image.colorCount() : 0;
    // Rows are padded to a multiple of four bytes: five pixels take 15 bytes at 24 bits and become
    // 16, or 5 bytes at 8 bits and become 8.
    const int stride = ((image.width() * bitsPerPixel / 8) + 3) & ~3;
    // 256 palette entries put the pixels at 14 + 40 + 1024 = 1078, none at 54.
    const quint32 dataOffset = 14 + 40 + 4 * paletteEntries;
    const quint32 dataSize = static_cast<quint32>(stride) * image.height();

    QByteArray out;
    out.append("BM");
    Put32(out, dataOffset + dataSize);
    Put32(out, 0);
    Put32(out, dataOffset);
    Put32(out, 40);
    Put32(out, static_cast<quint32>(image.width()));
    Put32(out, static_cast<quint32>(image.height()));
    Put16(out, 1);
    Put16(out, static_cast<quint16>(bitsPerPixel));
    Put32(out, 0);              // no compression
    Put32(out, dataSize);
    Put32(out, 3780);           // 96 dpi
    Put32(out, 3780);
    Put32(out, static_cast<quint32>(paletteEntries));
    Put32(out, 0);
    for (int i = 0; i < paletteEntries; ++i) {
        const QRgb c = image.color(i);
        // Colours are stored blue, green, red, here with a zero fourth byte.
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    }
    // A positive height in the header means the bottom row comes first.
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            if (indexed) {
                row[x] = char(image.pixelIndex(x, y));
            } else {
                const QRgb c = image.pixel(x, y);
                row[3 * x] = char(qBlue(c));
                row[3 * x + 1] = char(qGreen(c));
                row[3 * x + 2] = char(qRed(c));
            }
        }
        out.append(row);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

QImage GreyPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> greys;
    for (int g = 0; g < 256; ++g)
        greys.append(qRgb(g, g, g));
    image.setColorTable(greys);
    image.fill(0);
    return image;
}
