/*
 * Reads an entry with one cursor from left to right: sign, digits, fraction, spaces, unit.
 * Alongside, it builds a normalised spelling of the number that serves both the conversion and the
 * result.
 */
#include "analysis/TemperatureText.h"

namespace {

bool IsDigit(QChar c)
{
    // ASCII digits only; QChar::isDigit would also accept those of other scripts.
    return c >= u'0' && c <= u'9';
}

// The unit at the end of an entry, spelled as the table may spell it.
std::optional<QString> UnitOf(QStringView rest)
{
    if (rest.isEmpty())
        return QString();
    if (rest == u"°C" || rest == u"C")
        return QStringLiteral("°C");
    if (rest == u"K")
        return QStringLiteral("K");
    if (rest == u"°F")
        return QStringLiteral("°F");
    return std::nullopt;
}

} // namespace

std::optional<TemperatureReading> ParseTemperatureText(const QString &text)
{
    // Only spaces are trimmed; a tab or line break makes the text no number.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    const QStringView entry = QStringView(text).mid(begin, end - begin);

    qsizetype i = 0;
    bool negative = false;
    if (i < entry.size() && (entry[i] == u'-' || entry[i] == u'+' || entry[i] == QChar(0x2212))) {
        negative = entry[i] != u'+';
        ++i;
    }
    const qsizetype intStart = i;
    while (i < entry.size() && IsDigit(entry[i]))
        ++i;
    // Digits must precede the decimal mark, so ",5" is no temperature; nor is "5,", by the check
    // further down.
    if (i == intStart)
        return std::nullopt;
    QString number = negative ? QStringLiteral("-") : QString();
    number += entry.mid(intStart, i - intStart);
    int decimals = 0;
    if (i < entry.size() && (entry[i] == u',' || entry[i] == u'.')) {
        const qsizetype fracStart = ++i;
        while (i < entry.size() && IsDigit(entry[i]))
            ++i;
        if (i == fracStart)
            return std::nullopt;
        decimals = int(i - fracStart);
        number += u'.';
        number += entry.mid(fracStart, i - fracStart);
    }
    while (i < entry.size() && entry[i] == u' ')
        ++i;
    // The whole remainder must be a unit, so trailing text rejects the entry, while an empty
    // remainder gives an empty unit.
    const std::optional<QString> unit = UnitOf(entry.mid(i));
    if (!unit)
        return std::nullopt;

    TemperatureReading reading;
    bool ok = false;
    reading.value = number.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    reading.number = number;
    reading.decimals = decimals;
    reading.unit = *unit;
    return reading;
}

bool UnitsAgree(const QString &unit, const QString &other)
{
    // Not transitive: an empty unit agrees with both "K" and "°C", which disagree with each other.
    return unit.isEmpty() || other.isEmpty() || unit == other;
}
