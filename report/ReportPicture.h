#pragma once

#include "measurements/Measurement.h"
#include "analysis/Palette.h"
#include "measurements/PictureFindings.h"
#include "report/ReportFlow.h"
#include "analysis/TemperatureRange.h"
#include "analysis/TemperatureScale.h"

#include <QImage>
#include <QList>

// The false-colour picture of a report page, as large as the content's
// width and `mostHeight` allow, its colour bar to the right, the measurements drawn on it with their
// names, its hottest and coldest pixel marked and named in a line below.
// `falseColour` is the picture in the range's colours (FalseColourImage);
// a null one only takes the room.
ReportBlock PictureBlock(const PictureFindings &picture, const QList<Measurement> &measurements, QImage falseColour,
                         const TemperatureScale &scale, const TemperatureRange &range, Palette palette,
                         qreal mostHeight);

// The height of the picture block besides the picture itself.
qreal PictureBlockExtra();
