#include "analysis/TableBuilder.h"

#include "platform/Failure.h"
#include "temperature/TemperatureTable.h"

#include <algorithm>
#include <set>

QString EntryText(double temperature, const EntryFormat &format)
{
    QString number = QString::number(temperature, 'f', format.decimals);
    // A value that rounds to zero is written without a sign.
    if (number.startsWith(u'-') && number.mid(1).count(u'0') + number.mid(1).count(u'.') == number.size() - 1)
        number.remove(0, 1);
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
    for (int grey = 0; grey < 256; ++grey) {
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
