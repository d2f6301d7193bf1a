#pragma once

#include <QLocale>

// Numbers as German readers write them: a decimal comma, a point between
// thousands.
const QLocale &GermanLocale();
