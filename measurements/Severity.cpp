/*
 * Finds the class of a temperature excess and supplies its colour and the wording of its range.
 * Everything relies on the classes standing in ascending order of their lower limits, since each
 * class ends where the next begins.
 */
#include "measurements/Severity.h"

#include "analysis/GermanLocale.h"

#include <QColor>
#include <QHash>

const SeverityScheme &DefaultSeverityScheme()
{
    static const SeverityScheme scheme{{
        {1, QStringLiteral("1"), QStringLiteral("möglicher Mangel, untersuchen")},
        {4, QStringLiteral("2"), QStringLiteral("bei Gelegenheit instand setzen")},
        {15, QStringLiteral("3"), QStringLiteral("sofort instand setzen")},
    }};
    return scheme;
}

std::optional<qsizetype> ClassOf(const SeverityScheme &scheme, double excess)
{
    std::optional<qsizetype> found;
    // The last limit reached wins: by default 3.9 gives index 0, 4 gives index 1 and 0.5 gives
    // none.
    for (qsizetype i = 0; i < scheme.classes.size(); ++i)
        if (excess >= scheme.classes[i].from)
            found = i;
    return found;
}

QRgb ClassColour(const SeverityScheme &scheme, qsizetype index)
{
    const QColor lowest(0xf2, 0xc1, 0x00), highest(0xd7, 0x19, 0x1c);
    const qsizetype last = scheme.classes.size() - 1;
    // A single class takes the colour of the highest. Of three, the middle one has t = 0.5 and red
    // 229, halfway from 242 to 215.
    const double t = last > 0 ? double(index) / double(last) : 1.0;
    const auto mix = [t](int a, int b) { return int(a + (b - a) * t + 0.5); };
    return qRgb(mix(lowest.red(), highest.red()), mix(lowest.green(), highest.green()),
                mix(lowest.blue(), highest.blue()));
}

namespace {

QString Amount(double value, const QString &unit)
{
    // Up to 12 significant digits without trailing zeros: 4 stays "4", 1.5 becomes "1,5".
    const QString number = GermanLocale().toString(value, 'g', 12);
    return unit.isEmpty() ? number : number + u' ' + unit;
}

} // namespace

QString BelowClassesText(const SeverityScheme &scheme, const QString &unit)
{
    return scheme.classes.isEmpty() ? QString() : QStringLiteral("unter %1").arg(Amount(scheme.classes[0].from, unit));
}

QString ClassRangeText(const SeverityScheme &scheme, qsizetype index, const QString &unit)
{
    const auto amount = [&](double value) { return Amount(value, unit); };
    const QString from = amount(scheme.classes[index].from);
    // The last class has no upper limit.
    if (index + 1 == scheme.classes.size())
        return QStringLiteral("ab %1").arg(from);
    return QStringLiteral("%1 bis unter %2").arg(from, amount(scheme.classes[index + 1].from));
}

