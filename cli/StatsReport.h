#pragma once

#include "measurements/Measurement.h"
#include "measurements/Measuring.h"
#include "analysis/TemperatureScale.h"
#include "analysis/TemperatureStatistics.h"
#include "formats/CameraSidecar.h"
#include "cli/StatsFormat.h"

#include <QList>
#include <QString>
#include <optional>

// One line of `stats`: a picture's figures or a measurement's in it, or
// why the picture failed.
struct StatsRow
{
    QString file;
    std::optional<TemperatureStatistics> statistics;
    QString failure;
    // In a measurement's line, the measurement and what it found.
    std::optional<Measurement> measurement;
    MeasurementResult found;
    // What the camera recorded, from the picture's sidecar (import of a camera's file).
    std::optional<CameraParticulars> camera;
};

// The whole output of `stats` in one of its formats; the columns of the
// measurements only when some were asked for.
// The classes of the findings are those of `scheme`.
QString FormatStats(const QList<StatsRow> &rows, const TemperatureScale &scale, const SeverityScheme &scheme,
                    StatsFormat format, bool withMeasurements);
