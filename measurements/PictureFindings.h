#pragma once

#include "measurements/Measurement.h"
#include "measurements/MeasurementPlan.h"
#include "measurements/Measuring.h"
#include "analysis/TemperatureRange.h"
#include "analysis/TemperatureScale.h"
#include "analysis/TemperatureStatistics.h"
#include "model/GreyKeys.h"

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>
#include <optional>

// What a report says about one picture: its file, the figures of the whole
// picture, how often each key occurs in it (for its histogram) and what
// each measurement found. Small: it holds no pixels.
struct PictureFindings
{
    QString file;   // as the command line named it
    QSize size;
    QDateTime modified;
    TemperatureStatistics whole;
    std::array<int64_t, kKeyCount> keyCounts{};
    PictureMeasurements taken;               // what it was measured with, and the notes on it
    QList<MeasurementResult> measurements;   // of each of taken.measurements, classed
};

// Takes the figures of a picture whose file is `file`, its findings
// classed by `scheme`.
PictureFindings FindInPicture(const QString &file, const GreyKeys &keys, const PictureMeasurements &taken,
                              const SeverityScheme &scheme, const TemperatureScale &scale);

