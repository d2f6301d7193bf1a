// Bytes in, as an entry's text (read as the mask file reads its bytes, and
// as UTF-8), through the temperature-text reader: a text it accepts is
// read back the same from the number and unit it gave, the number has the
// form sign, digits, point, digits with as many decimals as it says, and
// the value is finite.

#include "analysis/TemperatureText.h"
#include "fuzz/FuzzSupport.h"
#include "model/MaskFile.h"

#include <QRegularExpression>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

QString Problem(const QString &text)
{
    const std::optional<TemperatureReading> reading = ParseTemperatureText(text);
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
