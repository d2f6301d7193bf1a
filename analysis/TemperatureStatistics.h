#pragma once

#include "model/GreyKeys.h"
#include "analysis/TemperatureScale.h"

#include <QPoint>
#include <QRect>
#include <cstdint>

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
    QPoint hottest;               // first in reading order, in picture coordinates
    QPoint coldest;
};

// How often each key occurs in a region and where it occurs first.
struct KeyCensus
{
    std::array<int64_t, kKeyCount> counts{};
    std::array<QPoint, kKeyCount> first{};
};

// One pass over the region's pixels.
KeyCensus TakeKeyCensus(const GreyKeys &keys, const QRect &region);

TemperatureStatistics ComputeStatistics(const KeyCensus &census, const TemperatureScale &scale);
