#pragma once

#include "analysis/TemperatureScale.h"
#include "analysis/TemperatureStatistics.h"

#include <QList>
#include <QString>
#include <optional>

// One picture's line of `stats`: its figures, or why it failed.
struct StatsRow
{
    QString file;
    std::optional<TemperatureStatistics> statistics;
    QString failure;
};

enum class StatsFormat { Table, Csv, Json };

// The whole output of `stats` in one of its formats.
QString FormatStats(const QList<StatsRow> &rows, const TemperatureScale &scale, StatsFormat format);
