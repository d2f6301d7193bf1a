#pragma once

#include "measurements/Measurement.h"
#include "measurements/MeasurementGeometry.h"
#include "measurements/Severity.h"
#include "analysis/TemperatureScale.h"
#include "analysis/TemperatureStatistics.h"
#include "model/GreyKeys.h"

#include <QList>
#include <optional>
#include <vector>

// One point of a line's profile: its pixel, the distance from the line's
// first end in pixels and the temperature there, NaN where it has none.
struct ProfileSample
{
    QPoint pixel;
    double distance = 0;
    double temperature = 0;
};

// An isotherm's pixels within a box.
struct IsothermPart
{
    QString box;                        // the box's name
    TemperatureStatistics statistics;   // of the isotherm's pixels in it
    double share = 0;                   // percent of the box's pixels inside the picture
};

// What a measurement found in one picture.
struct MeasurementResult
{
    Coverage coverage = Coverage::Inside;
    // Over the measurement's pixels inside the picture; empty for a delta.
    TemperatureStatistics statistics;
    // A spot's mean, a box's or a line's highest temperature, a delta's
    // difference; none where no pixel has a temperature.
    std::optional<double> value;
    std::vector<ProfileSample> profile;   // a line's, from its first end
    std::optional<Finding> finding;       // where it is classed (ClassifyResults)
    // An isotherm's statistics are those of its pixels; its share is the
    // percent of the picture's pixels that it marks, then its part of each box.
    std::optional<double> share;
    QList<IsothermPart> parts;
};

// Whether a key's temperature lies in an isotherm's band.
bool InBand(const Measurement &isotherm, const TemperatureScale &scale, int key);

// The rows an isotherm's parts make beside it: "I1/B1", its pixels in
// the box and their share of the box.
QList<std::pair<Measurement, MeasurementResult>> IsothermPartRows(const Measurement &isotherm,
                                                                  const MeasurementResult &found);

// Takes every measurement in the picture, a delta from the values of the
// two it names. The list must have been completed (CompleteMeasurements).
QList<MeasurementResult> TakeMeasurements(const GreyKeys &keys, const QList<Measurement> &measurements,
                                          const TemperatureScale &scale);

// Classes the results: every delta, and every spot and box other than the
// reference when `reference` names one, by its value less the reference's;
// none where a value is missing.
void ClassifyResults(const QList<Measurement> &measurements, QList<MeasurementResult> &results,
                     const QString &reference, const SeverityScheme &scheme);
