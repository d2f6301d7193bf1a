#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

// What a thermographer measures in a region of a picture, in bitmap pixel
// coordinates as the viewer's read-outs show them.
enum class MeasurementKind { Spot, Box, Line, Delta };

struct Measurement
{
    MeasurementKind kind = MeasurementKind::Spot;
    QString name;     // empty until CompleteMeasurements gives the default
    QPoint at;        // a spot's centre, a box's top left pixel, a line's first end
    int radius = 0;   // spot: the disc of pixels within this distance of the centre
    QSize size;       // box
    QPoint to;        // line: the second end
    QString minuend;  // delta: the value of minuend less that of subtrahend
    QString subtrahend;
};

// The word a measurement file and the command line use for a kind: "spot".
QString KindWord(MeasurementKind kind);

// The German name a report gives a kind: "Punkt".
QString KindName(MeasurementKind kind);

// Where a measurement lies, German and short: "40, 20, r 3",
// "10, 10, 50 × 30", "0, 60 → 159, 60", "Motor − S1".
QString PlaceText(const Measurement &measurement);
