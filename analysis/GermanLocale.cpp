/*
 * Supplies one shared German locale, and count phrases whose number carries no thousands point.
 */
#include "analysis/GermanLocale.h"

const QLocale &GermanLocale()
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german;
}

QString Counted(qint64 count, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}
