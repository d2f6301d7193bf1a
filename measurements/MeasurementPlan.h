#pragma once

#include "measurements/Measurement.h"
#include "measurements/Severity.h"

#include <QList>
#include <QString>
#include <optional>

// What the thermographer writes about one picture.
struct PictureNotes
{
    QString comment;
    QString finding;
    QString recommendation;
};

// A picture's own part of a measurement file: its measurements beside the
// common ones, its reference and the thermographer's words on it.
struct PictureSection
{
    QString picture;   // its file name, or its path as the command line gives it
    int line = 0;      // where the section starts, for messages
    QList<Measurement> measurements;
    QString reference; // empty: the file's
    PictureNotes notes;
};

// Everything a measurement file holds.
struct MeasurementPlan
{
    QList<Measurement> common;   // before the first section: taken on every picture
    QString reference;           // of every picture without one of its own
    QList<PictureSection> sections;
    SeverityScheme scheme = DefaultSeverityScheme();
    std::optional<double> limit; // a sequence's trend names the first frame above it
};

// What one picture is measured with.
struct PictureMeasurements
{
    QList<Measurement> measurements;   // completed: the common ones, then the section's
    QString reference;
    PictureNotes notes;
};

// The section of the picture at `path`; null where the plan has none. A
// section names a picture by its path as given or else by its file name.
const PictureSection *SectionOf(const MeasurementPlan &plan, const QString &path);

// The sections that name none of the pictures.
QList<const PictureSection *> SectionsWithoutPicture(const MeasurementPlan &plan, const QStringList &pictures);

// The picture's measurements, completed (CompleteMeasurements). Throws
// Failure as CompleteMeasurements does, or when the reference names no
// spot, box or line.
PictureMeasurements MeasurementsOf(const MeasurementPlan &plan, const QString &path);

// The measurements of every picture, completed; the first of each
// picture's measurements.
QList<Measurement> CommonMeasurements(const MeasurementPlan &plan);

// Completes the common measurements and those of every section once, so
// that a wrong name fails before any picture is read. Throws Failure.
void CheckPlan(const MeasurementPlan &plan);
