#pragma once

#include "platform/Picture.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// What the information command tells about a picture: how many distinct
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

using TemperatureLookup = std::function<QString(uint8_t grey)>;

// The report text, one fact per line. The census is empty for a picture
// whose pixels cannot be read (an icon); the report then says so.
QString ImageReportText(const Picture &picture, const QString &caption, const std::optional<ColourCensus> &census,
                        const TemperatureLookup &temperatureOf);
