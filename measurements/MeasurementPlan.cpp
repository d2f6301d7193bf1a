/*
 * Works out which measurements, reference and notes apply to a picture. Both the checks and the
 * real lookups run through Completed, so CheckPlan meets early the same failures that
 * MeasurementsOf would throw later. Sections are handed out as pointers into the plan's own list,
 * so they hold only while the plan lives and its sections stay unchanged.
 */
#include "measurements/MeasurementPlan.h"

#include "measurements/MeasurementWords.h"
#include "model/Failure.h"
#include "model/QuotedText.h"

#include <QFileInfo>
#include <algorithm>

namespace {

PictureMeasurements Completed(const MeasurementPlan &plan, const PictureSection *section)
{
    PictureMeasurements taken;
    // Completing the joined list lets default names count on: after two common spots, a section's
    // first unnamed spot becomes S3.
    taken.measurements = CompleteMeasurements(plan.common + (section ? section->measurements : QList<Measurement>()));
    taken.reference = section && !section->reference.isEmpty() ? section->reference : plan.reference;
    if (section)
        taken.notes = section->notes;
    if (taken.reference.isEmpty())
        return taken;
    // Deltas and isotherms are passed over, so a reference to one fails like an unknown name.
    for (const Measurement &m : taken.measurements)
        if (m.name == taken.reference && m.kind != MeasurementKind::Delta && m.kind != MeasurementKind::Isotherm)
            return taken;
    throw Failure(QStringLiteral("Der Bezug %1 ist kein Punkt, kein Rechteck und keine Linie").arg(taken.reference));
}

} // namespace

const PictureSection *SectionOf(const MeasurementPlan &plan, const QString &path)
{
    // The path first: it tells apart pictures of the same name in two folders.
    for (const QString &name : {path, QFileInfo(path).fileName()})
        for (const PictureSection &section : plan.sections)
            if (section.picture == name)
                return &section;
    return nullptr;
}

QList<const PictureSection *> SectionsWithoutPicture(const MeasurementPlan &plan, const QStringList &pictures)
{
    QList<const PictureSection *> unused;
    for (const PictureSection &section : plan.sections)
        if (std::none_of(pictures.begin(), pictures.end(),
                         [&](const QString &path) { return SectionOf(plan, path) == &section; }))
            unused << &section;
    return unused;
}

PictureMeasurements MeasurementsOf(const MeasurementPlan &plan, const QString &path)
{
    return Completed(plan, SectionOf(plan, path));
}

QList<Measurement> CommonMeasurements(const MeasurementPlan &plan)
{
    return Completed(plan, nullptr).measurements;
}

void CheckPlan(const MeasurementPlan &plan)
{
    // The plan's own reference must name a common measurement, even where every section brings its
    // own.
    Completed(plan, nullptr);
    for (const PictureSection &section : plan.sections) {
        try {
            Completed(plan, &section);
        } catch (const Failure &failure) {
            throw Failure(QStringLiteral("Bild %1 (Zeile %2): %3").arg(QuotedText(section.picture)).arg(section.line).arg(failure.message()));
        }
    }
}
