/*
 * Formats temperatures and differences through one helper; the two differ only in the unit they
 * pass, and a scale without a unit yields a bare number.
 */
#include "analysis/TemperatureLabel.h"

#include "analysis/GermanLocale.h"

namespace {

QString WithUnit(double value, int decimals, const QString &unit)
{
    QString text = GermanLocale().toString(value, 'f', decimals);
    if (!unit.isEmpty())
        text += u' ' + unit;
    return text;
}

} // namespace

QString TemperatureLabel(double value, const TemperatureScale &scale)
{
    return WithUnit(value, scale.decimals(), scale.unit());
}

QString DifferenceUnit(const TemperatureScale &scale)
{
    // Differences of 1 °C and 1 K are equal, so the value needs no conversion.
    return scale.unit() == u"°C" ? QStringLiteral("K") : scale.unit();
}

QString DifferenceLabel(double value, const TemperatureScale &scale)
{
    return WithUnit(value, scale.decimals(), DifferenceUnit(scale));
}
