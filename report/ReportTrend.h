#pragma once

#include "measurements/Measurement.h"
#include "measurements/PictureFindings.h"
#include "report/ReportFlow.h"
#include "analysis/TemperatureScale.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <optional>

// A picture of the report as a frame of a sequence.
struct TrendFrame
{
    qsizetype picture = 0;   // its place among the report's pictures
    int frame = 1;
    QDateTime captured;      // invalid where the camera recorded no time
};

// The report's pictures as one sequence, in the order of their frames.
struct ReportTrend
{
    QList<TrendFrame> frames;
    std::optional<double> limit;   // the first frame above it is named
};

// The pictures as frames of one sequence, when their sidecars say so: each
// has one, all name the same source of more than one frame, and no frame
// comes twice. None otherwise, and for fewer than two pictures. Throws
// Failure naming a sidecar that cannot be read.
std::optional<ReportTrend> SequenceOf(const QStringList &pictures, std::optional<double> limit);

// The page of the trend: every measurement's highest and mean temperature
// (the whole picture's first) over the frames' times, and for each the
// first frame whose highest lies above the limit.
QList<ReportBlock> TrendBlocks(const ReportTrend &trend, const QList<Measurement> &measurements,
                               const QList<PictureFindings> &pictures, const TemperatureScale &scale);
