#pragma once

#include <QList>

// A reference point for building a table: a grey level and its temperature.
struct ReferencePoint
{
    int grey = 0;
    double temperature = 0;
};

// A straight line through reference points by least squares.
struct LineFit
{
    double slope = 0;
    double offset = 0;
    double largestResidual = 0;   // largest |temperature - line| over the points
};

// Requires at least two distinct grey levels.
LineFit FitLine(const QList<ReferencePoint> &points);

// The temperature of a grey level on the straight segment between the
// neighbouring points (sorted by grey level, distinct grey levels); outside
// the outermost points on the extended outer segment.
double InterpolatePiecewise(const QList<ReferencePoint> &sortedPoints, int grey);
