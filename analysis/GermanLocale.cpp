/*
 * Builds the locale once, on first use, and shares it.
 */
#include "analysis/GermanLocale.h"

const QLocale &GermanLocale()
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german;
}
