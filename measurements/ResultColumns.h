#pragma once

#include "measurements/Measurement.h"
#include "measurements/Measuring.h"
#include "analysis/TemperatureScale.h"
#include "analysis/TemperatureStatistics.h"

#include <QSize>
#include <QString>

// The figures of a measurement, or of a whole picture, as every output
// writes them: each column once, with its key in CSV and JSON, its German
// headings, its alignment and how its cell is written. `stats` and the
// report pick the columns they show, in their own order.
enum class ResultColumnId {
    Name, Kind, Place, Value, Coverage, Pixels, WithTemperature, Lowest, Highest, Mean, Median, Deviation,
    HottestX, HottestY, ColdestX, ColdestY,
    Hottest, Coldest,   // "(x, y)", where a table has one column for both
    Excess, Class, Action,   // ΔT and the class it falls in (ClassifyResults)
    Share,                   // an isotherm's share of the picture or a box, in percent
};

// What a column's heading names as its unit.
enum class ColumnUnit { None, Temperature, Difference, Percent };

struct ResultColumn
{
    QString key;            // in CSV and JSON
    QString heading;        // in the table of stats
    QString shortHeading;   // in the report's narrower table
    Qt::Alignment alignment = Qt::AlignRight;   // names and notes left, figures right
    bool text = false;      // JSON writes it as a string, otherwise as a number
    ColumnUnit unit = ColumnUnit::None;
};

const ResultColumn &ResultColumnOf(ResultColumnId id);

// How a cell is written.
enum class CellStyle {
    Data,     // CSV and JSON: a decimal point, no unit, empty where there is no figure
    Table,    // the table of stats: a decimal comma, no unit, empty where there is no figure
    Report,   // a report's table: German words, the unit with each figure, "–" where there is none
};

// What a line of figures is about: a measurement and what it found, or,
// without a measurement, a whole picture (or the region of it `stats` was
// asked for).
struct ResultSubject
{
    const Measurement *measurement = nullptr;
    const MeasurementResult *found = nullptr;            // with a measurement
    const TemperatureStatistics *statistics = nullptr;  // none for a delta and a picture that failed
    QSize pictureSize;                                  // the whole picture's, for the report
    const SeverityScheme *scheme = nullptr;             // the classes of the finding
};

QString ResultCell(ResultColumnId id, const ResultSubject &subject, const TemperatureScale &scale, CellStyle style);
