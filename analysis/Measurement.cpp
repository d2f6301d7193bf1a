/*
 * Puts a measurement's kind and place into words by a switch over the kind. Delta breaks out to
 * the return after each switch, so every path returns a text. PlaceText reads only the fields that
 * belong to the kind.
 */
#include "analysis/Measurement.h"

QString KindWord(MeasurementKind kind)
{
    switch (kind) {
    case MeasurementKind::Spot:
        return QStringLiteral("spot");
    case MeasurementKind::Box:
        return QStringLiteral("box");
    case MeasurementKind::Line:
        return QStringLiteral("line");
    case MeasurementKind::Delta:
        break;
    }
    return QStringLiteral("delta");
}

QString KindName(MeasurementKind kind)
{
    switch (kind) {
    case MeasurementKind::Spot:
        return QStringLiteral("Punkt");
    case MeasurementKind::Box:
        return QStringLiteral("Rechteck");
    case MeasurementKind::Line:
        return QStringLiteral("Linie");
    case MeasurementKind::Delta:
        break;
    }
    return QStringLiteral("Differenz");
}

QString PlaceText(const Measurement &m)
{
    switch (m.kind) {
    case MeasurementKind::Spot:
        // A radius of 0 is the single centre pixel and is left out of the text: "40, 20".
        return m.radius == 0 ? QStringLiteral("%1, %2").arg(m.at.x()).arg(m.at.y())
                             : QStringLiteral("%1, %2, r %3").arg(m.at.x()).arg(m.at.y()).arg(m.radius);
    case MeasurementKind::Box:
        return QStringLiteral("%1, %2, %3 × %4").arg(m.at.x()).arg(m.at.y()).arg(m.size.width()).arg(m.size.height());
    case MeasurementKind::Line:
        return QStringLiteral("%1, %2 → %3, %4").arg(m.at.x()).arg(m.at.y()).arg(m.to.x()).arg(m.to.y());
    case MeasurementKind::Delta:
        break;
    }
    // Both names go into one arg() call, which fills the places together; with chained calls, a
    // "%2" within the first name would be replaced by the second.
    return QStringLiteral("%1 − %2").arg(m.minuend, m.subtrahend);
}
