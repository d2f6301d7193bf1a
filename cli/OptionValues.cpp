/*
 * Turns argument text into numbers, temperatures and reference points, giving nullopt for whatever
 * does not fit. The number readers check the form with a pattern first and convert afterwards, so
 * the pattern decides which spellings count. ReferencePointValue splits its text and leaves the
 * right side to TemperatureValue.
 */
#include "cli/OptionValues.h"

#include "analysis/TemperatureText.h"

#include <QRegularExpression>
#include <cmath>

std::optional<int> WholeNumberValue(const QString &text, int low, int high)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    const QString number = text.trimmed();
    if (!pattern.match(number).hasMatch())
        return std::nullopt;
    bool ok = false;
    // Read wider than int so the range test sees the real value: 3000000000 is compared and
    // refused, and a number too long even for this clears ok.
    const qlonglong value = number.toLongLong(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return int(value);
}

std::optional<double> DecimalNumberValue(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    // Each comma becomes a point, so "1.234,5" turns into "1.234.5" and fails the pattern: no
    // thousands separators.
    const QString number = QString(text).replace(u',', u'.').trimmed();
    if (!pattern.match(number).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = number.toDouble(&ok);
    // The pattern admits exponents too large for a double, such as "1e999"; these end here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> TemperatureValue(const QString &text)
{
    const std::optional<TemperatureReading> reading = ParseTemperatureText(text);
    if (!reading || !reading->unit.isEmpty())
        return std::nullopt;
    return reading->value;
}

std::optional<ReferencePoint> ReferencePointValue(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]{1,3})\\s*=(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int grey = match.captured(1).toInt();
    const std::optional<double> temperature = TemperatureValue(match.captured(2).trimmed());
    // Three digits still allow 256 to 999, so "300=20" matches the pattern and is refused here.
    if (grey > 255 || !temperature)
        return std::nullopt;
    return ReferencePoint{grey, *temperature};
}
