/*
 * Reads a region from text and cuts it down to the picture. ParseRegion checks only the form,
 * since the picture's size is not known there; ClipRegion later decides whether anything is left,
 * and throws if not.
 */
#include "measurements/PixelRegion.h"

#include "model/Failure.h"

#include <QStringList>
#include <algorithm>

std::optional<PixelRegion> ParseRegion(const QString &text)
{
    const QStringList parts = text.split(u',');
    // Empty parts count, so "1,2,3," has four parts and fails at the last number instead.
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // X and Y may be negative, but a region needs a positive width and height.
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return PixelRegion{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::optional<QRect> ClipToPicture(const PixelRegion &region, const QSize &pictureSize)
{
    // In 64 bits: X + W may lie beyond the int range.
    const qint64 left = std::max<qint64>(region.x, 0);
    const qint64 top = std::max<qint64>(region.y, 0);
    // For -5,10,20,20 in a picture of 160 × 120 the right edge is 15, leaving 0,10,15,20.
    const qint64 right = std::min<qint64>(region.x + region.width, pictureSize.width());
    const qint64 bottom = std::min<qint64>(region.y + region.height, pictureSize.height());
    if (left >= right || top >= bottom)
        return std::nullopt;
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

QRect ClipRegion(const std::optional<PixelRegion> &region, const QSize &pictureSize)
{
    if (!region)
        return QRect(QPoint(0, 0), pictureSize);
    const std::optional<QRect> clipped = ClipToPicture(*region, pictureSize);
    if (!clipped)
        throw Failure(QStringLiteral("Der Bereich %1,%2,%3,%4 liegt außerhalb des Bildes (%5 × %6 Pixel)")
                          .arg(region->x)
                          .arg(region->y)
                          .arg(region->width)
                          .arg(region->height)
                          .arg(pictureSize.width())
                          .arg(pictureSize.height()));
    return *clipped;
}
