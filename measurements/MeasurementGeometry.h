#pragma once

#include "analysis/TemperatureStatistics.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

// Which pixels of a picture a measurement covers.

// How much of a measurement lies inside the picture.
enum class Coverage { Inside, Clipped, Outside };
inline constexpr Coverage kCoverages[] = {Coverage::Inside, Coverage::Clipped, Coverage::Outside};

// How the tool names a coverage.
struct CoverageNames
{
    QString word;     // in the stats' CSV and JSON: "clipped"
    QString german;   // in the stats' table and the report: "beschnitten", empty for inside
};

const CoverageNames &NamesOf(Coverage coverage);

struct SpotPixels
{
    std::vector<PixelSpan> spans;   // the rows of the disc inside the picture, top to bottom
    Coverage coverage = Coverage::Inside;
};

// The pixels whose centres lie within `radius` of the centre's.
SpotPixels PixelsOfSpot(QPoint centre, int radius, QSize picture);

struct BoxPixels
{
    std::optional<QRect> inside;   // what of it lies inside the picture
    Coverage coverage = Coverage::Inside;
};

BoxPixels PixelsOfBox(QPoint topLeft, QSize size, QSize picture);

struct LinePixels
{
    // Those inside the picture, in order from the first end, and each one's
    // distance from the first end in pixels.
    std::vector<QPoint> pixels;
    std::vector<double> distances;
    Coverage coverage = Coverage::Inside;
};

// The pixels a line crosses, as Bresenham draws it: one for each step
// along the longer axis, the other coordinate the nearest pixel to the
// exact line (a half rounded away from the first end).
LinePixels PixelsOfLine(QPoint from, QPoint to, QSize picture);
