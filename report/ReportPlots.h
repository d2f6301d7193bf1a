#pragma once

#include "measurements/Measurement.h"
#include "measurements/Measuring.h"
#include "analysis/Palette.h"
#include "measurements/PictureFindings.h"
#include "report/ReportFlow.h"
#include "analysis/TemperatureRange.h"
#include "analysis/TemperatureScale.h"

#include <QList>
#include <QPointF>
#include <QRgb>
#include <functional>
#include <optional>

class QPainter;

// The plots of a report page.

using Plot = std::function<void(QPainter &, const QRectF &cell)>;

// The share of the picture's pixels with a temperature at each temperature,
// in bars of the palette's colours across the range of the colour bar
// (beyond it in the outermost bars).
Plot HistogramPlot(const PictureFindings &picture, const TemperatureScale &scale, const TemperatureRange &range,
                   Palette palette);

// A line's temperature along it, from its first end, its hottest pixel
// marked; gaps where pixels have no temperature.
Plot ProfilePlot(const Measurement &line, const MeasurementResult &found, const TemperatureScale &scale);

// One measurement over the frames of a sequence: its highest and its mean
// temperature at each frame's time.
struct TrendSeries
{
    QString name;
    QRgb colour = 0;
    QList<QPointF> highest;   // time, temperature
    QList<QPointF> mean;
};

// The series over time, the highest drawn solid, the mean dashed, each
// frame a dot; the limit, where there is one, a red dashed line across.
Plot TrendPlot(const QList<TrendSeries> &series, const QString &timeTitle, const TemperatureScale &scale,
               std::optional<double> limit);

// The plots two in a row, or three where there are more than two, as a block whose rows may go on on the next page.
ReportBlock PlotGridBlock(QList<Plot> plots);
