#pragma once

#include <QRect>
#include <QString>
#include <optional>

// "X,Y,W,H" as the command line gives a region; nullopt for any other text.
std::optional<QRect> ParseRegion(const QString &text);

// The part of the picture a command works on: the whole picture, or the
// region clipped to it. Throws Failure when nothing of the region is left.
QRect ClipRegion(const std::optional<QRect> &region, const QSize &pictureSize);
