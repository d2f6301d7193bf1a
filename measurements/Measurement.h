#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

// What a thermographer measures in a region of a picture, in bitmap pixel
// coordinates as the viewer's read-outs show them.
enum class MeasurementKind { Spot, Box, Line, Delta, Isotherm };
// Every kind, in the order the tool lists them.
inline constexpr MeasurementKind kMeasurementKinds[] = {MeasurementKind::Spot, MeasurementKind::Box,
                                                        MeasurementKind::Line, MeasurementKind::Delta,
                                                        MeasurementKind::Isotherm};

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
    // isotherm: the pixels whose temperature lies from `low` to `high`,
    // both included; `high` is infinite for all above a limit
    double low = 0;
    double high = 0;
};

// How the tool names a kind of measurement.
struct KindNames
{
    QString word;     // in a measurement file and on the command line: "spot"
    QString german;   // in a report and the table of stats: "Punkt"
    QString prefix;   // of the default names: "S" for S1, S2, ...
    QString form;     // what follows the name: "X,Y[,R]"
};

const KindNames &NamesOf(MeasurementKind kind);

// The kind a word names; none for any other word.
std::optional<MeasurementKind> KindOfWord(const QString &word);

// The name of an unnamed measurement: the prefix of its kind and its place
// among those of its kind, from 1 ("S2" for the second spot).
QString DefaultName(MeasurementKind kind, int place);

// Where a measurement lies, German and short: "40, 20, r 3",
// "10, 10, 50 × 30", "0, 60 → 159, 60", "Motor − S1", "30 bis 40", "ab 60".
QString PlaceText(const Measurement &measurement);
