/*
 * Turns reference points into temperatures in two independent ways: one least-squares line through
 * all of them, or straight segments from point to point that meet each point exactly.
 */
#include "analysis/CalibrationFit.h"

#include <cmath>

LineFit FitLine(const QList<ReferencePoint> &points)
{
    const double n = double(points.size());
    double meanGrey = 0;
    double meanTemperature = 0;
    for (const ReferencePoint &point : points) {
        meanGrey += point.grey;
        meanTemperature += point.temperature;
    }
    meanGrey /= n;
    meanTemperature /= n;
    double covariance = 0;
    double variance = 0;
    for (const ReferencePoint &point : points) {
        covariance += (point.grey - meanGrey) * (point.temperature - meanTemperature);
        variance += (point.grey - meanGrey) * (point.grey - meanGrey);
    }
    LineFit fit;
    // The variance is zero when all grey levels are equal, so this division relies on the two
    // distinct levels the caller must supply.
    fit.slope = covariance / variance;
    fit.offset = meanTemperature - fit.slope * meanGrey;
    for (const ReferencePoint &point : points)
        fit.largestResidual =
            std::max(fit.largestResidual, std::abs(point.temperature - (fit.slope * point.grey + fit.offset)));
    return fit;
}

double InterpolatePiecewise(const QList<ReferencePoint> &sortedPoints, int grey)
{
    // The segment that holds the grey level, or the outer one nearest to it.
    qsizetype right = 1;
    // Stops at size - 1 at the latest, so right stays a valid index: with levels 10, 20, 30 and
    // grey 35 it ends on the segment 20..30.
    while (right < sortedPoints.size() - 1 && sortedPoints[right].grey < grey)
        ++right;
    const ReferencePoint &a = sortedPoints[right - 1];
    const ReferencePoint &b = sortedPoints[right];
    if (grey == b.grey)
        return b.temperature;
    return a.temperature + (b.temperature - a.temperature) * double(grey - a.grey) / double(b.grey - a.grey);
}
