#pragma once

#include <QImage>
#include <cstdint>

// What `info` tells about a picture: how many distinct
// colours it has and, for a picture of grey pixels only, its grey levels.
struct ColourCensus
{
    int32_t colourCount = 0;
    bool greyOnly = false;
    // Only meaningful when greyOnly.
    uint8_t lowestGrey = 0;
    uint8_t highestGrey = 0;
    double meanGrey = 0;
};

// Counts the distinct colours (alpha ignored) in one pass over the rows:
// a 256-entry histogram for indexed pictures, a 2^24-bit set otherwise.
ColourCensus TakeColourCensus(const QImage &image);
