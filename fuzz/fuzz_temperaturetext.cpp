// Bytes in, as an entry's text (read as the mask file reads its bytes, and
// as UTF-8), through the temperature-text reader: it accepts exactly the
// texts of the entry grammar, stated here on its own; a text it accepts is
// read back the same from the number and unit it gave, the number has the
// form sign, digits, point, digits with as many decimals as it says, and
// the value is finite.

#include "analysis/TemperatureText.h"
#include "fuzz/FuzzSupport.h"
#include "model/MaskFile.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstdint>

namespace {

// An entry temperature: spaces, an optional sign ("-", "+" or U+2212),
// digits, optionally a decimal comma or point and digits, spaces, an
// optional unit, spaces. The number must have a value as a double: one too
// large for it, or so small that it would read as 0, holds none.
bool IsEntryTemperature(const QString &text)
{
    static const QRegularExpression grammar(QRegularExpression::anchoredPattern(
        QStringLiteral(" *[-+\\x{2212}]?([0-9]+)(?:[.,]([0-9]+))? *(?:\\x{B0}C|C|K|\\x{B0}F)? *")));
    const QRegularExpressionMatch match = grammar.match(text);
    if (!match.hasMatch())
        return false;
    // The digits as one integer scaled by a power of ten: no decimal point,
    // so the reading does not depend on the C locale.
    const QString digits = match.captured(1) + match.captured(2);
    const QByteArray scaled = digits.toLatin1() + "e-" + QByteArray::number(match.capturedLength(2));
    const double value = std::strtod(scaled.constData(), nullptr);
    const bool allZero = digits.count(u'0') == digits.size();
    return std::isfinite(value) && (value != 0 || allZero);
}

QString Problem(const QString &text)
{
    const std::optional<TemperatureReading> reading = ParseTemperatureText(text);
    if (reading.has_value() != IsEntryTemperature(text))
        return reading ? QStringLiteral("\"%1\" read, but it is no entry temperature").arg(text)
                       : QStringLiteral("\"%1\" refused, but it is an entry temperature").arg(text);
    if (!reading)
        return QString();
    static const QRegularExpression form(QStringLiteral("^-?\\d+(\\.(\\d+))?$"));
    const QRegularExpressionMatch match = form.match(reading->number);
    if (!match.hasMatch())
        return QStringLiteral("number \"%1\" not in its form").arg(reading->number);
    if (reading->decimals != match.captured(2).size())
        return QStringLiteral("%1 decimals for \"%2\"").arg(reading->decimals).arg(reading->number);
    if (!std::isfinite(reading->value) || reading->value != reading->number.toDouble())
        return QStringLiteral("value %1 is not \"%2\"").arg(reading->value).arg(reading->number);
    static const QStringList units{QString(), QStringLiteral("°C"), QStringLiteral("K"), QStringLiteral("°F")};
    if (!units.contains(reading->unit))
        return QStringLiteral("unit \"%1\"").arg(reading->unit);
    const std::optional<TemperatureReading> again =
        ParseTemperatureText(reading->number + QStringLiteral(" ") + reading->unit);
    if (!again || again->number != reading->number || again->unit != reading->unit)
        return QStringLiteral("\"%1\" does not read back the same").arg(text);
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    RequireNothingWrong(Problem(FromMaskBytes(bytes)));
    RequireNothingWrong(Problem(QString::fromUtf8(bytes)));
    return 0;
}
