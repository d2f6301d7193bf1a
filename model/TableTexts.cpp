/*
 * Builds the placeholder texts of a temperature table, one per grey level, such as "kein Eintrag
 * (17)" for level 17.
 */
#include "model/TableTexts.h"

QString DefaultTemperature(uint8_t grey)
{
    return QStringLiteral("kein Eintrag (") + QString::number(grey) + u')';
}

TableTexts DefaultTableTexts()
{
    TableTexts texts;
    for (int grey = 0; grey < kGreyLevels; ++grey)
        texts[size_t(grey)] = DefaultTemperature(uint8_t(grey));
    return texts;
}
