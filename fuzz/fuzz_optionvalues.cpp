// Bytes in, the first choosing the reader, the rest as UTF-8 text of an
// option's value, through the readers of the tool's command-line values:
// whole numbers (--jobs, --decimals, --frame), numbers (--scale, --offset),
// temperatures (--min, --max), regions (--region) and reference points
// (GRAU=TEMP). A whole number is accepted exactly when it is written as the
// plain grammar says, its value in range; a number it accepts is what
// strtod reads from it; and every value accepted, formatted back, reads
// the same.

#include "cli/OptionValues.h"
#include "fuzz/FuzzSupport.h"
#include "measurements/PixelRegion.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Shortest digits that read back as the same double, never an exponent.
QString Fixed(double value)
{
    // The digits stay plain at any size: 1e-7 becomes "0.0000001", where the 'g' format would give
    // "1e-07".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Works out from the grammar what WholeNumberValue must return for [low, high] and compares; an
// empty result means that both agree.
QString WholeNumberProblem(const QString &text, int low, int high)
{
    // Spaces, a sign, ASCII digits, spaces; the value by the digits alone.
    static const QRegularExpression grammar(QStringLiteral("^([+-]?)0*([0-9]+)$"));
    // The greedy 0* drops leading zeros but has to leave one digit: "007" captures "7", and "000"
    // captures "0".
    const QRegularExpressionMatch match = grammar.match(text.trimmed());
    std::optional<qint64> expected;
    // Twelve digits fit a qint64 with room to spare. A longer run, its leading zeros already gone,
    // lies beyond any int, so `expected` stays empty and the reader must refuse it.
    if (match.hasMatch() && match.captured(2).size() <= 12) {
        const qint64 magnitude = match.captured(2).toLongLong();
        const qint64 value = match.captured(1) == u"-" ? -magnitude : magnitude;
        if (value >= low && value <= high)
            expected = value;
    }
    const std::optional<int> value = WholeNumberValue(text, low, high);
    // A wrong acceptance, a wrong refusal and a wrong value all count.
    if (value.has_value() != expected.has_value() || (value && *value != *expected))
        return QStringLiteral("\"%1\" in [%2, %3] read as %4")
            .arg(text)
            .arg(low)
            .arg(high)
            .arg(value ? QString::number(*value) : QStringLiteral("nothing"));
    if (value && WholeNumberValue(QString::number(*value), low, high) != value)
        return QStringLiteral("%1 does not read back").arg(*value);
    return QString();
}

// Holds DecimalNumberValue to the grammar in one direction and to strtod in the other: what it
// accepts must be plain, and what is plain must be accepted unless a double cannot hold it.
QString DecimalNumberProblem(const QString &text)
{
    const std::optional<double> value = DecimalNumberValue(text);
    static const QRegularExpression grammar(
        QStringLiteral("^[+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    const bool plain = grammar.match(trimmed).hasMatch();
    if (value && !plain)
        return QStringLiteral("\"%1\" read as %2, but it is no number").arg(text).arg(*value);
    if (plain) {
        // In the C locale strtod stops at a comma, so "1,5" has to become "1.5" first or it would
        // read as 1.
        const QByteArray ascii = QString(trimmed).replace(u',', u'.').toLatin1();
        const double exact = std::strtod(ascii.constData(), nullptr);
        // Tells a written zero from an underflow. "0e5" has no digit from 1 to 9 before its
        // exponent and may read as 0; "1e-400" has one, so its 0 from strtod means that the value
        // was lost.
        const bool zeroDigits = !QRegularExpression(QStringLiteral("^[^eE]*[1-9]")).match(ascii).hasMatch();
        const bool readable = std::isfinite(exact) && (exact != 0 || zeroDigits);
        // The comparison is exact, without a tolerance: a result one rounding step away from
        // strtod's is already a problem.
        if (readable && (!value || *value != exact))
            return QStringLiteral("\"%1\" read as %2, not %3")
                .arg(text, value ? Fixed(*value) : QStringLiteral("nothing"), Fixed(exact));
        if (!readable && value)
            return QStringLiteral("\"%1\" read as %2, beyond a double").arg(text, Fixed(*value));
    }
    if (value) {
        // Three spellings of the same double: plain digits, 17 significant digits (enough to
        // identify a double, and with an exponent for very large or small values), and the plain
        // digits with a decimal comma.
        for (const QString &written : {Fixed(*value), QString::number(*value, 'g', 17),
                                       Fixed(*value).replace(u'.', u',')})
            if (DecimalNumberValue(written) != value)
                return QStringLiteral("%1 written as \"%2\" reads otherwise").arg(Fixed(*value), written);
    }
    return QString();
}

// No grammar is held against this reader, so a refusal is accepted as it is; a value it gives must
// be finite and read back the same with a point and with a comma.
QString TemperatureProblem(const QString &text)
{
    const std::optional<double> value = TemperatureValue(text);
    if (!value)
        return QString();
    if (!std::isfinite(*value))
        return QStringLiteral("\"%1\" read as %2").arg(text).arg(*value);
    if (TemperatureValue(Fixed(*value)) != value || TemperatureValue(Fixed(*value).replace(u'.', u',')) != value)
        return QStringLiteral("\"%1\" read as %2, which does not read back").arg(text, Fixed(*value));
    return QString();
}

QString RegionProblem(const QString &text)
{
    const std::optional<PixelRegion> region = ParseRegion(text);
    if (!region)
        return QString();
    // Takes a qint64, so that a region field wider than int is compared in full and not cut to int
    // first.
    const auto inInt = [](qint64 v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    };
    // Only the size has to be positive; x and y may be negative.
    if (region->width <= 0 || region->height <= 0 || !inInt(region->x) || !inInt(region->y) || !inInt(region->width)
        || !inInt(region->height))
        return QStringLiteral("\"%1\" read as an impossible region").arg(text);
    const QString written =
        QStringLiteral("%1,%2,%3,%4").arg(region->x).arg(region->y).arg(region->width).arg(region->height);
    const std::optional<PixelRegion> again = ParseRegion(written);
    if (!again || again->x != region->x || again->y != region->y || again->width != region->width
        || again->height != region->height)
        return QStringLiteral("\"%1\" written as \"%2\" reads otherwise").arg(text, written);
    return QString();
}

QString ReferencePointProblem(const QString &text)
{
    const std::optional<ReferencePoint> point = ReferencePointValue(text);
    if (!point)
        return QString();
    if (point->grey < 0 || point->grey > 255 || !std::isfinite(point->temperature))
        return QStringLiteral("\"%1\" read as grey %2, %3").arg(text).arg(point->grey).arg(point->temperature);
    // Grey 17 at 21.5 is written as "17=21.5", which must give the same pair again.
    const QString written = QStringLiteral("%1=%2").arg(point->grey).arg(Fixed(point->temperature));
    const std::optional<ReferencePoint> again = ReferencePointValue(written);
    if (!again || again->grey != point->grey || again->temperature != point->temperature)
        return QStringLiteral("\"%1\" written as \"%2\" reads otherwise").arg(text, written);
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte is spent on the choice of reader, so an input of one byte tests the empty
    // text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    // The ranges the tool reads whole numbers in.
    static const std::pair<int, int> ranges[] = {{1, 1024}, {0, 9}, {1, std::numeric_limits<int>::max()}};
    // The remainder by 5 picks the reader. For whole numbers the quotient also picks the range:
    // byte 5 gives 5 / 5 = 1 and so 0 to 9, byte 10 gives 2 and so 1 to the largest int.
    switch (data[0] % 5) {
    case 0:
        RequireNothingWrong(WholeNumberProblem(text, ranges[(data[0] / 5) % 3].first, ranges[(data[0] / 5) % 3].second));
        break;
    case 1:
        RequireNothingWrong(DecimalNumberProblem(text));
        break;
    case 2:
        RequireNothingWrong(TemperatureProblem(text));
        break;
    case 3:
        RequireNothingWrong(RegionProblem(text));
        break;
    default:
        RequireNothingWrong(ReferencePointProblem(text));
        break;
    }
    return 0;
}
