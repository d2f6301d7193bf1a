#pragma once

#include <QLocale>

// Numbers as German readers write them: a decimal comma, a point between
// thousands.
const QLocale &GermanLocale();

// A count with its noun, the singular for exactly one: "1 Nachkommastelle",
// "2 Nachkommastellen".
QString Counted(qint64 count, const QString &one, const QString &many);
