#pragma once

// What a bitmap file's own header promises about the picture the loader
// makes of it. The fuzz target and the regression test hold every load to
// it: a picture of exactly the claimed size and bit depth, within the
// loader's size limit and from a file that holds all its rows, or a failure
// with one of the loader's German texts. A picture that loads is written
// back in a plain form by the test corpus's own writer and loaded again: it
// must come back with the same pixels.
// Header-only so that the normal test build can use it without the fuzz tree.

#include "bmpcorpus/BmpWriter.h"
#include "model/BitmapLoader.h"
#include "model/BmpDecoder.h"
#include "model/Failure.h"
#include "model/Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace BitmapChecks {

struct Claim
{
    int64_t width = 0;
    int64_t height = 0;         // rows, whichever way they run
    int bitsPerPixel = 0;
    bool runLengths = false;    // RLE8 or RLE4, where the file size says nothing
    int64_t pixelOffset = 0;
};

// The size, depth and layout the headers claim; nothing when the file is
// too short to hold them. The 12-byte core header has unsigned 16-bit
// fields, every later header signed 32-bit ones, a negative height meaning
// rows from the top down; only headers of 20 bytes and more have a
// compression field.
inline std::optional<Claim> ClaimedBy(const QByteArray &file)
{
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    if (file.size() < 18)
        return std::nullopt;
    Claim claim;
    claim.pixelOffset = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes + 14);
    if (infoSize == 12) {
        if (file.size() < 26)
            return std::nullopt;
        claim.width = qFromLittleEndian<quint16>(bytes + 18);
        claim.height = qFromLittleEndian<quint16>(bytes + 20);
        claim.bitsPerPixel = qFromLittleEndian<quint16>(bytes + 24);
        return claim;
    }
    if (file.size() < 30)
        return std::nullopt;
    claim.width = qFromLittleEndian<qint32>(bytes + 18);
    const int64_t height = qFromLittleEndian<qint32>(bytes + 22);
    claim.height = height < 0 ? -height : height;
    claim.bitsPerPixel = qFromLittleEndian<quint16>(bytes + 28);
    if (infoSize >= 20 && file.size() >= 34) {
        const quint32 compression = qFromLittleEndian<quint32>(bytes + 30);
        claim.runLengths = compression == 1 || compression == 2;
    }
    return claim;
}

// Bytes an uncompressed picture needs from the start of the file: every row
// padded to 4 bytes, except that the last may end without its padding.
inline int64_t BytesNeeded(const Claim &claim)
{
    if (claim.height == 0)
        return claim.pixelOffset;
    const int64_t rowBits = claim.width * claim.bitsPerPixel;
    return claim.pixelOffset + (rowBits + 31) / 32 * 4 * (claim.height - 1) + (rowBits + 7) / 8;
}

// Empty when `picture`, read from `file`, keeps the header's promise;
// otherwise what is wrong with it.
inline QString CheckPicture(const QByteArray &file, const Picture &picture)
{
    if (!picture.isBitmap())
        return QStringLiteral("the loader returned something that is not a bitmap");
    if (picture.image.sizeInBytes() > kMaxPixelBytes)
        return QStringLiteral("picture of %1 bytes is over the limit").arg(picture.image.sizeInBytes());
    const std::optional<Claim> claim = ClaimedBy(file);
    if (!claim)
        return QStringLiteral("a picture from a file too short for its header");
    if (picture.width() != claim->width || picture.height() != claim->height)
        return QStringLiteral("picture is %1 x %2, header says %3 x %4")
            .arg(picture.width()).arg(picture.height()).arg(claim->width).arg(claim->height);
    if (picture.fileBitsPerPixel != claim->bitsPerPixel)
        return QStringLiteral("picture says %1 bits per pixel, header says %2")
            .arg(picture.fileBitsPerPixel).arg(claim->bitsPerPixel);
    if (!claim->runLengths && file.size() < BytesNeeded(*claim))
        return QStringLiteral("a picture from %1 bytes, its rows need %2")
            .arg(file.size()).arg(BytesNeeded(*claim));
    return {};
}

// Larger pictures come only from run-length files, mostly the zero fill;
// writing them back would make each fuzz run slow.
constexpr int64_t kRewrittenPixels = int64_t(1) << 20;

// Empty when `picture` written back by the corpus writer (colour indexes
// uncompressed in the file's own bits per pixel, so that they are unpacked
// again as the file's were; colours as 24 bits, with alpha as 32-bit bit
// fields) reads back with the same colour in every pixel; otherwise the
// first difference.
inline QString CheckRewrite(const Picture &picture)
{
    const QImage &image = picture.image;
    if (int64_t(image.width()) * image.height() > kRewrittenPixels)
        return {};
    BmpCorpus::BmpForm form;
    if (image.format() == QImage::Format_Indexed8) {
        form.bitsPerPixel = picture.fileBitsPerPixel;
        for (int y = 0; y < image.height(); ++y) {
            const uchar *row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                if (row[x] >= image.colorCount())
                    return QStringLiteral("pixel %1,%2 has index %3, the palette %4 colours")
                        .arg(x).arg(y).arg(row[x]).arg(image.colorCount());
            }
        }
    } else if (image.hasAlphaChannel()) {
        form.bitsPerPixel = 32;
        form.compression = BmpCorpus::Compression::BitFields;
        const quint32 masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
        std::copy(masks, masks + 4, form.masks);
    } else {
        form.bitsPerPixel = 24;
    }
    const QByteArray rewritten = BmpCorpus::EncodeBmp(image, form).bytes;
    QBuffer device;
    device.setData(rewritten);
    device.open(QIODevice::ReadOnly);
    Picture again;
    try {
        again = ReadBitmap(device);
    } catch (const Failure &failure) {
        return QStringLiteral("written back, the picture fails to load: %1").arg(failure.message());
    }
    if (again.image.size() != image.size())
        return QStringLiteral("written back, the picture reads as %1 x %2")
            .arg(again.width()).arg(again.height());
    const QImage first = image.convertToFormat(QImage::Format_ARGB32);
    const QImage second = again.image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < first.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            if (a[x] != b[x])
                return QStringLiteral("pixel %1,%2 is #%3, written back it reads #%4")
                    .arg(x).arg(y).arg(a[x], 8, 16, QLatin1Char('0')).arg(b[x], 8, 16, QLatin1Char('0'));
        }
    }
    return {};
}

// Empty when the failure carries one of the loader's texts for a bad
// bitmap; otherwise what is wrong with it.
inline QString CheckFailure(const Failure &failure)
{
    static const QStringList texts = {
        QStringLiteral("Bitmap ist ungültig"),
        QStringLiteral("Stream-Read-Fehler"),
    };
    static const QStringList beginnings = {
        QStringLiteral("Bitmap ist zu groß: "),
        QStringLiteral("Nicht genug Speicher für eine Bitmap von "),
    };
    if (texts.contains(failure.message()))
        return {};
    for (const QString &beginning : beginnings) {
        if (failure.message().startsWith(beginning))
            return {};
    }
    return QStringLiteral("unexpected failure text \"%1\"").arg(failure.message());
}

// Reads `file` with ReadBitmap from memory; empty when the outcome is a
// picture or a failure as above, otherwise what is wrong.
inline QString CheckLoad(const QByteArray &file)
{
    QBuffer device;
    device.setData(file);
    device.open(QIODevice::ReadOnly);
    Picture picture;
    try {
        picture = ReadBitmap(device);
    } catch (const Failure &failure) {
        return CheckFailure(failure);
    }
    const QString problem = CheckPicture(file, picture);
    return problem.isEmpty() ? CheckRewrite(picture) : problem;
}

} // namespace BitmapChecks
