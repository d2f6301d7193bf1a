/*
 * Turns a level scale into the texts of a temperature table and reads such texts back into
 * numbers. FewestDistinctDecimals makes the same EntryText calls as LevelTable, so its result fits
 * as the decimals of the format passed there. EntryValues parses finished texts, so its numbers
 * include the rounding of the entries.
 */
#include "analysis/LevelTable.h"

#include "analysis/TemperatureText.h"

#include <limits>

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
        // Temperatures rise with the level, so comparing neighbours is enough. From 20 in steps of
        // 0.04, levels 0 and 1 both read 20.0 with one decimal but 20.00 and 20.04 with two.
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

std::array<float, LevelScale::kGreyLevelCount> EntryValues(const TableTexts &table)
{
    std::array<float, LevelScale::kGreyLevelCount> values{};
    for (int level = 0; level <= kTopLevel; ++level) {
        const std::optional<TemperatureReading> entry = ParseTemperatureText(table[size_t(level)]);
        // A text that does not parse becomes NaN, which cannot be mistaken for a temperature.
        values[size_t(level)] = entry ? float(entry->value) : std::numeric_limits<float>::quiet_NaN();
    }
    return values;
}
