#pragma once

#include <QImage>
#include <QList>
#include <QString>

// One small picture in each pixel format a loader may hand over, with the
// colour every pixel must read and show as. All pixels are opaque and their
// colours exact in the format, so reading and drawing are exact too.
struct FormatSample
{
    QString name;
    QImage picture;
    QImage expected;    // RGB32
};

QList<FormatSample> PicturesInEveryFormat();
