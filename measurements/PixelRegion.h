#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <optional>

// A rectangle X,Y,W,H as the command line gives it. Its far edges may lie
// beyond what a QRect can hold (X + W past the int range).
struct PixelRegion
{
    qint64 x = 0;
    qint64 y = 0;
    qint64 width = 0;
    qint64 height = 0;
};

// "X,Y,W,H" as the command line gives a region; nullopt for any other text.
std::optional<PixelRegion> ParseRegion(const QString &text);

// What of the region lies inside the picture; nullopt when nothing does.
std::optional<QRect> ClipToPicture(const PixelRegion &region, const QSize &pictureSize);

// The part of the picture a command works on: the whole picture, or the
// region clipped to it. Throws Failure when nothing of the region is left.
QRect ClipRegion(const std::optional<PixelRegion> &region, const QSize &pictureSize);
