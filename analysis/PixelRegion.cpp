/*
 * Reads a region from text and cuts it to the picture. ParseRegion checks only the form and a
 * positive size; a negative or distant position passes, because ClipRegion deals with it once the
 * picture's size is known.
 */
#include "analysis/PixelRegion.h"

#include "platform/Failure.h"

#include <QStringList>

std::optional<QRect> ParseRegion(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Blanks around a number are accepted; an empty part or one too large for an int clears
        // ok.
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

QRect ClipRegion(const std::optional<QRect> &region, const QSize &pictureSize)
{
    const QRect whole(QPoint(0, 0), pictureSize);
    if (!region)
        return whole;
    // The region -10,-10,30,30 becomes 0,0,20,20 in a picture of 100 × 80.
    const QRect clipped = region->intersected(whole);
    if (clipped.isEmpty())
        throw Failure(QStringLiteral("Der Bereich %1,%2,%3,%4 liegt außerhalb des Bildes (%5 × %6 Pixel)")
                          .arg(region->x())
                          .arg(region->y())
                          .arg(region->width())
                          .arg(region->height())
                          .arg(pictureSize.width())
                          .arg(pictureSize.height()));
    return clipped;
}
