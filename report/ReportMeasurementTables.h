#pragma once

#include "measurements/Measurement.h"
#include "measurements/Measuring.h"
#include "measurements/PictureFindings.h"
#include "report/ReportPages.h"
#include "report/ReportTable.h"
#include "analysis/TemperatureScale.h"

#include <QList>
#include <QString>
#include <optional>

// The report's tables of what was measured, their columns and cells those
// of the result columns (ResultColumns).

// A measurement's value as the report writes it, "–" where it has none.
QString MeasurementValueText(const Measurement &measurement, const MeasurementResult &found, const TemperatureScale &scale);

// The picture's table: the whole picture, then each measurement, each
// isotherm with its colour and its part of each box; where a measurement
// of the picture is classed, a column of the class with its colour.
ReportTable MeasurementTable(const ReportContext &context, const PictureFindings &picture);

// The picture's classed measurements with ΔT, class and action; none where
// nothing is classed.
std::optional<ReportTable> FindingTable(const ReportContext &context, const PictureFindings &picture);

// How many findings of all the pictures fall in each class, the classes
// with their ΔT and action, the highest first; none where nothing is
// classed.
std::optional<ReportTable> ClassCountTable(const ReportContext &context, const QList<PictureFindings> &pictures);
