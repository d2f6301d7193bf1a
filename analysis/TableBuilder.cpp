#include "analysis/TableBuilder.h"

#include "model/Failure.h"
#include "model/TableTexts.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The number with `decimals` digits, a half rounded away from zero as the
// number reads in decimal: 0.15 (computed as 3 / 20, a double just below
// 0.15) gives 0.2, not 0.1. A value that rounds to zero has no sign.
QString RoundedNumber(double value, int decimals)
{
    // Below 10^9 with at most 9 decimals the rounded number fits the 64-bit
    // integer below; no table holds temperatures beyond that.
    if (!std::isfinite(value) || std::abs(value) >= 1e9 || decimals > 9)
        return QString::number(value, 'f', decimals);
    // The value's 15 significant digits as an integer and their scale:
    // |value| = mantissa * 10^(exponent - 14).
    const QString scientific = QString::number(std::abs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    const qint64 mantissa = QString(scientific.left(e)).remove(u'.').toLongLong();
    const int shift = scientific.mid(e + 1).toInt() - 14 + decimals;
    qint64 units = mantissa;   // of 10^-decimals
    if (shift >= 0) {
        for (int i = 0; i < shift; ++i)
            units *= 10;
    } else if (shift < -16) {
        units = 0;
    } else {
        qint64 divisor = 1;
        for (int i = 0; i < -shift; ++i)
            divisor *= 10;
        units = mantissa / divisor + (2 * (mantissa % divisor) >= divisor ? 1 : 0);
    }
    QString digits = QString::number(units).rightJustified(decimals + 1, u'0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, u'.');
    return value < 0 && units != 0 ? u'-' + digits : digits;
}

} // namespace

const FitKindNames &NamesOf(FitKind fit)
{
    static const FitKindNames names[] = {{QStringLiteral("piecewise")}, {QStringLiteral("line")}};
    return names[size_t(fit)];
}

QString EntryText(double temperature, const EntryFormat &format)
{
    QString number = RoundedNumber(temperature, format.decimals);
    if (!format.decimalPoint)
        number.replace(u'.', u',');
    return format.unit.isEmpty() ? number : number + u' ' + format.unit;
}

BuiltTable BuildTable(const QList<ReferencePoint> &points, FitKind fit, bool extrapolate, const EntryFormat &format)
{
    std::set<int> greys;
    for (const ReferencePoint &point : points) {
        if (!greys.insert(point.grey).second && fit == FitKind::Piecewise)
            throw Failure(QStringLiteral("Grauwert %1 ist mehrfach angegeben").arg(point.grey));
    }
    if (greys.size() < 2)
        throw Failure(QStringLiteral("Mindestens zwei verschiedene Grauwerte sind nötig"));

    QList<ReferencePoint> sorted = points;
    std::sort(sorted.begin(), sorted.end(),
              [](const ReferencePoint &a, const ReferencePoint &b) { return a.grey < b.grey; });
    BuiltTable table;
    if (fit == FitKind::Line)
        table.line = FitLine(sorted);
    for (int grey = 0; grey < kGreyLevels; ++grey) {
        const bool reached = grey >= sorted.front().grey && grey <= sorted.back().grey;
        if (!reached && !extrapolate) {
            table.texts[size_t(grey)] = DefaultTemperature(uint8_t(grey));
            continue;
        }
        const double temperature =
            table.line ? table.line->slope * grey + table.line->offset : InterpolatePiecewise(sorted, grey);
        table.texts[size_t(grey)] = EntryText(temperature, format);
    }
    return table;
}
