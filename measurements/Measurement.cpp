/*
 * Turns kinds of measurement into names and back, and the place of a measurement into German text
 * for display. One table, indexed by the kind's enum value, supplies every name; the lookup by
 * word and the default names both read it, so a changed entry takes effect in each. PlaceText is
 * the display form alone, and the text that is parsed again comes from elsewhere.
 */
#include "measurements/Measurement.h"

#include "analysis/GermanLocale.h"

#include <cmath>

const KindNames &NamesOf(MeasurementKind kind)
{
    // The rows stand in the order of the enumerators, because the return below uses the kind's
    // value as the index without a range check. A new kind needs its row at the same position.
    static const KindNames names[] = {
        {QStringLiteral("spot"), QStringLiteral("Punkt"), QStringLiteral("S"), QStringLiteral("X,Y[,R]")},
        {QStringLiteral("box"), QStringLiteral("Rechteck"), QStringLiteral("B"), QStringLiteral("X,Y,W,H")},
        {QStringLiteral("line"), QStringLiteral("Linie"), QStringLiteral("L"), QStringLiteral("X1,Y1,X2,Y2")},
        {QStringLiteral("delta"), QStringLiteral("Differenz"), QStringLiteral("D"), QStringLiteral("A-B")},
        {QStringLiteral("isotherm"), QStringLiteral("Isotherme"), QStringLiteral("I"), QStringLiteral("LO..HI|LO..")},
    };
    return names[size_t(kind)];
}

std::optional<MeasurementKind> KindOfWord(const QString &word)
{
    for (MeasurementKind kind : kMeasurementKinds)
        if (NamesOf(kind).word == word)
            return kind;
    return std::nullopt;
}

QString DefaultName(MeasurementKind kind, int place)
{
    return NamesOf(kind).prefix + QString::number(place);
}

QString PlaceText(const Measurement &m)
{
    switch (m.kind) {
    case MeasurementKind::Spot:
        return m.radius == 0 ? QStringLiteral("%1, %2").arg(m.at.x()).arg(m.at.y())
                             : QStringLiteral("%1, %2, r %3").arg(m.at.x()).arg(m.at.y()).arg(m.radius);
    case MeasurementKind::Box:
        return QStringLiteral("%1, %2, %3 × %4").arg(m.at.x()).arg(m.at.y()).arg(m.size.width()).arg(m.size.height());
    case MeasurementKind::Line:
        return QStringLiteral("%1, %2 → %3, %4").arg(m.at.x()).arg(m.at.y()).arg(m.to.x()).arg(m.to.y());
    case MeasurementKind::Delta:
        return QStringLiteral("%1 − %2").arg(m.minuend, m.subtrahend);
    case MeasurementKind::Isotherm:
        break;
    }
    const QLocale &german = GermanLocale();
    const auto number = [&](double value) { return german.toString(value, 'g', 12); };
    // An infinite `high` marks a band without a top, so it must not reach the number formatting.
    return std::isinf(m.high) ? QStringLiteral("ab %1").arg(number(m.low))
                              : QStringLiteral("%1 bis %2").arg(number(m.low), number(m.high));
}
