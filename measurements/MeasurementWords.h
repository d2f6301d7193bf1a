#pragma once

#include "measurements/Measurement.h"
#include "measurements/MeasurementPlan.h"

#include <QList>
#include <QString>
#include <optional>

// Measurements as a user writes them, on the command line or in a
// measurement file. Coordinates are whole numbers from -1000000000 to
// 1000000000; a name is letters, digits, "_" and "." (no "-", which
// separates the two names of a delta).

// An option's value: "[NAME=]X,Y[,R]" for a spot, "[NAME=]X,Y,W,H" for a
// box, "[NAME=]X1,Y1,X2,Y2" for a line, "[NAME=]A-B" for a delta,
// "[NAME=]LO..HI" or "[NAME=]LO.." for an isotherm (temperatures with a
// decimal point or comma). nullopt for any other text.
std::optional<Measurement> ParseMeasurementOption(MeasurementKind kind, const QString &text);

// A measurement in the words ParseMeasurementOption reads: "Motor=10,10,50,30",
// or without "NAME=" when it has no name yet.
QString MeasurementOptionText(const Measurement &measurement);

// A measurement as a line of a measurement file: "box Motor 10,10,50,30".
QString MeasurementFileLine(const Measurement &measurement);

// What an option's value looks like, for a message: "[NAME=]X,Y[,R]".
QString MeasurementOptionForm(MeasurementKind kind);

// A measurement file's text, one thing a line, the first word saying what:
// a measurement ("spot S1 40,20", "box Motor 10,10,50,30",
// "line 0,60,159,60", "delta D1 Motor-S1", the name optional), a picture's
// section ("picture motor.bmp") with its comment, finding and
// recommendation, a reference, the classes of an own scheme and the
// trend's limit (MeasurementFileWords). "#" starts a remark to the end of
// the line; blank lines are passed over. Throws Failure naming the first
// wrong line.
MeasurementPlan ParseMeasurementFile(const QString &text);

// The measurement file at `path`, read as UTF-8. Throws Failure.
MeasurementPlan LoadMeasurementFile(const QString &path);

// The words a measurement file knows, for help and messages.
struct FileWord
{
    QString word;
    QString form;      // what follows it: "[NAME] X,Y[,R]"
    QString meaning;   // German
};
const QList<FileWord> &MeasurementFileWords();

// The measurements ready to take: each unnamed one named after its kind
// and its place among those of its kind (the second spot is S2, the first
// box B1, lines L, deltas D). Throws Failure when two share a name or a
// delta names no spot, box or line.
QList<Measurement> CompleteMeasurements(QList<Measurement> measurements);
