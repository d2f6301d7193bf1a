/*
 * Counts how often each key occurs in a region or a list of spans, then derives the temperature
 * figures from those counts alone. Both TakeKeyCensus overloads turn their input into spans and
 * share TakeCensus, which also notes where each key first appears. ComputeStatistics never goes
 * back to the pixels: it works on at most one level per key, so its cost does not grow with the
 * picture.
 */
#include "analysis/TemperatureStatistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kValues = kKeyCount;
using Counts = std::array<uint64_t, kValues>;

// Four tables, neighbouring pixels counted in different ones: in a smooth
// picture neighbours often share a value, and increments of one counter
// one after the other would wait on each other.
struct FourCounts
{
    std::array<Counts, 4> tables{};

    uint64_t operator[](size_t value) const
    {
        return tables[0][value] + tables[1][value] + tables[2][value] + tables[3][value];
    }
};

// Serves both uchar indexes and uint16_t keys. Values index the tables unchecked, so each must be
// below kValues. A row of 10 pixels takes two rounds of four; the last two pixels go to table 0.
template <class Value>
void CountRow(const Value *row, int width, FourCounts &counts)
{
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        ++counts.tables[0][row[x]];
        ++counts.tables[1][row[x + 1]];
        ++counts.tables[2][row[x + 2]];
        ++counts.tables[3][row[x + 3]];
    }
    for (; x < width; ++x)
        ++counts.tables[0][row[x]];
}

// The census of `spanCount` spans, span i given by spanAt(i).
template <class SpanAt>
KeyCensus TakeCensus(const GreyKeys &keys, size_t spanCount, int widest, SpanAt spanAt)
{
    // An indexed picture is counted by index and the indexes turned into
    // keys at the end: a pixel costs one increment.
    const auto *indexKeys = keys.indexKeys();
    const auto keyOf = [&](int value) { return indexKeys ? int((*indexKeys)[size_t(value)]) : value; };
    const int values = indexKeys ? kIndexes : kValues;
    FourCounts counts;
    // Sized once for all spans, so no span may be wider than `widest`.
    std::vector<uint16_t> rowKeys(static_cast<size_t>(widest));
    std::vector<uchar> scratch(static_cast<size_t>(widest));
    // Two sets of marks, because several indexes can share a key: the second such index is new as
    // a value, but its key already has a first pixel, which must not be overwritten.
    std::array<bool, kValues> valueSeen{};
    std::array<bool, kValues> keySeen{};
    KeyCensus census;
    int64_t taken = 0;
    for (size_t i = 0; i < spanCount; ++i) {
        const PixelSpan span = spanAt(i);
        const uchar *indexes = nullptr;
        if (indexKeys) {
            indexes = keys.reader().indexRow(span.y, span.left, span.width, scratch.data());
            CountRow(indexes, span.width, counts);
        } else {
            keys.row(span.y, span.left, span.width, rowKeys.data());
            CountRow(rowKeys.data(), span.width, counts);
        }
        // Comes after the row is counted: a value with a count but no mark can only have come from
        // this span, so the search below is sure to find a pixel. It runs at most once per key.
        for (int value = 0; value < values; ++value) {
            if (valueSeen[size_t(value)] || counts[size_t(value)] == 0)
                continue;
            valueSeen[size_t(value)] = true;
            const int key = keyOf(value);
            if (keySeen[size_t(key)])
                continue;
            // New in this span: find its first pixel.
            keySeen[size_t(key)] = true;
            // Compares keys, not indexes: another index with the same key may stand further left
            // in this span, and then that pixel is the first.
            for (int x = 0; x < span.width; ++x) {
                const int pixelKey = indexKeys ? (*indexKeys)[indexes[x]] : rowKeys[size_t(x)];
                if (pixelKey == key) {
                    census.first[size_t(key)] = QPoint(span.left + x, span.y);
                    // With 10 pixels in earlier spans and x = 3 this is 13. It ranks pixels by the
                    // order taken, even where the spans do not follow reading order.
                    census.firstTaken[size_t(key)] = taken + x;
                    break;
                }
            }
        }
        taken += span.width;
    }
    // Adds instead of assigning because indexes can share a key: two of them with 10 and 5 pixels
    // give that key 15.
    for (int value = 0; value < values; ++value)
        census.counts[size_t(keyOf(value))] += int64_t(counts[size_t(value)]);
    return census;
}

} // namespace

KeyCensus TakeKeyCensus(const GreyKeys &keys, const QRect &region)
{
    // A negative height would become a huge span count as size_t, so it counts as no spans.
    return TakeCensus(keys, size_t(std::max(region.height(), 0)), region.width(), [&region](size_t i) {
        return PixelSpan{region.top() + int(i), region.left(), region.width()};
    });
}

KeyCensus TakeKeyCensus(const GreyKeys &keys, const std::vector<PixelSpan> &spans)
{
    int widest = 0;
    for (const PixelSpan &span : spans)
        widest = std::max(widest, span.width);
    return TakeCensus(keys, spans.size(), widest, [&spans](size_t i) { return spans[i]; });
}

TemperatureStatistics ComputeStatistics(const KeyCensus &census, const TemperatureScale &scale)
{
    TemperatureStatistics stats;
    struct Level
    {
        double value;
        int64_t count;
        QPoint first;
        int64_t firstTaken;
    };
    std::vector<Level> levels;
    for (int key = 0; key < kKeyCount; ++key) {
        const int64_t count = census.counts[size_t(key)];
        // Added before the check below, so that pixels without a temperature are in the total too.
        stats.pixels += count;
        if (count == 0 || !scale.has(key))
            continue;
        levels.push_back({scale.reading(key).value, count, census.first[size_t(key)], census.firstTaken[size_t(key)]});
    }
    // Without any temperature the figures stay 0, and the divisions by withTemperature below are
    // never reached.
    if (levels.empty())
        return stats;
    // Lowest, highest and the walk for the median all rely on ascending order. Keys with equal
    // temperatures remain separate levels.
    std::stable_sort(levels.begin(), levels.end(), [](const Level &a, const Level &b) { return a.value < b.value; });

    double sum = 0;
    for (const Level &level : levels) {
        stats.withTemperature += level.count;
        sum += level.value * double(level.count);
    }
    stats.mean = sum / double(stats.withTemperature);
    double squares = 0;
    for (const Level &level : levels)
        squares += (level.value - stats.mean) * (level.value - stats.mean) * double(level.count);
    stats.standardDeviation = std::sqrt(squares / double(stats.withTemperature));

    stats.lowest = levels.front().value;
    stats.highest = levels.back().value;
    // Several levels can share the extreme value; the one whose first pixel was taken earliest
    // wins. Exact comparison works because lowest and highest are copied from the levels.
    const Level *coldest = &levels.front();
    const Level *hottest = &levels.back();
    for (const Level &level : levels) {
        if (level.value == stats.lowest && level.firstTaken < coldest->firstTaken)
            coldest = &level;
        if (level.value == stats.highest && level.firstTaken < hottest->firstTaken)
            hottest = &level;
    }
    stats.coldest = coldest->first;
    stats.hottest = hottest->first;

    // The values at the 0-based sorted positions (n-1)/2 and n/2.
    const auto valueAt = [&](int64_t position) {
        int64_t before = 0;
        for (const Level &level : levels) {
            if (position < before + level.count)
                return level.value;
            before += level.count;
        }
        return levels.back().value;
    };
    // Two pixels at 20 and two at 30 give positions 1 and 2, so the median is 25. With three at
    // 30, both positions are 2 and the median is 30.
    stats.median = (valueAt((stats.withTemperature - 1) / 2) + valueAt(stats.withTemperature / 2)) / 2;
    return stats;
}
