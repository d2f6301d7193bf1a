#pragma once

#include "model/GreyKeys.h"
#include "analysis/TemperatureScale.h"

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

// What `stats` reports for one picture (or region of it). The temperature
// figures are only meaningful when withTemperature > 0.
struct TemperatureStatistics
{
    int64_t pixels = 0;
    int64_t withTemperature = 0;
    double lowest = 0;
    double highest = 0;
    double mean = 0;
    double median = 0;            // of an even count, the mean of the two middle values
    double standardDeviation = 0; // of the population
    QPoint hottest;               // the first taken, in picture coordinates
    QPoint coldest;
};

// The pixels x = left .. left + width - 1 of row y.
struct PixelSpan
{
    int y = 0;
    int left = 0;
    int width = 0;
};

// How often each key occurs among the pixels taken and where it occurs
// first.
struct KeyCensus
{
    std::array<int64_t, kKeyCount> counts{};
    std::array<QPoint, kKeyCount> first{};
    // How many pixels were taken before each key's first one: of two keys
    // with the same temperature, the earlier marks the hottest or coldest.
    std::array<int64_t, kKeyCount> firstTaken{};
};

// One pass over the region's pixels in reading order.
KeyCensus TakeKeyCensus(const GreyKeys &keys, const QRect &region);

// One pass over the spans in the order given, each from left to right.
// Every span must lie inside the picture.
KeyCensus TakeKeyCensus(const GreyKeys &keys, const std::vector<PixelSpan> &spans);

TemperatureStatistics ComputeStatistics(const KeyCensus &census, const TemperatureScale &scale);
