#pragma once

#include <QString>

// The outputs of `stats`.
enum class StatsFormat { Table, Csv, Json };
// Every format, in the order the tool lists them, the default first.
inline constexpr StatsFormat kStatsFormats[] = {StatsFormat::Table, StatsFormat::Csv, StatsFormat::Json};

// How the tool names a format of `stats`.
struct StatsFormatNames
{
    QString word;   // on the command line: "csv"
};

const StatsFormatNames &NamesOf(StatsFormat format);
