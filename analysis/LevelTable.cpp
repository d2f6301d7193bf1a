#include "analysis/LevelTable.h"

#include "analysis/TemperatureText.h"

#include <algorithm>
#include <cmath>

TableTexts LevelTable(const LevelScale &scale, const EntryFormat &format)
{
    TableTexts texts;
    for (int level = 0; level <= kTopLevel; ++level)
        texts[size_t(level)] = EntryText(scale.temperature(level), format);
    texts[kNoTemperatureLevel] = DefaultTemperature(kNoTemperatureLevel);
    return texts;
}

int FewestDistinctDecimals(const LevelScale &scale, EntryFormat format)
{
    constexpr int kMostDecimals = 9;
    if (scale.step() <= 0)
        return 1;
    for (format.decimals = 1; format.decimals < kMostDecimals; ++format.decimals) {
        bool distinct = true;
        QString previous = EntryText(scale.temperature(0), format);
        for (int level = 1; level <= kTopLevel && distinct; ++level) {
            QString entry = EntryText(scale.temperature(level), format);
            distinct = entry != previous;
            previous = std::move(entry);
        }
        if (distinct)
            return format.decimals;
    }
    return kMostDecimals;
}

double LargestEntryError(const LevelScale::Counts &counts, const TableTexts &table)
{
    double largest = 0;
    for (int level = 0; level <= kTopLevel; ++level) {
        if (!(counts.lowest[size_t(level)] <= counts.highest[size_t(level)]))
            continue;
        const std::optional<TemperatureReading> entry = ParseTemperatureText(table[size_t(level)]);
        if (!entry)
            continue;
        largest = std::max({largest, std::abs(double(counts.lowest[size_t(level)]) - entry->value),
                            std::abs(double(counts.highest[size_t(level)]) - entry->value)});
    }
    return largest;
}
