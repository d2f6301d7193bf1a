#include "temperature/TemperatureTable.h"

#include "temperature/TemperatureTableModel.h"

QString DefaultTemperature(uint8_t grey)
{
    return QStringLiteral("kein Eintrag (") + QString::number(grey) + u')';
}

QString LookupTemperature(const TemperatureTableModel &table, uint8_t grey)
{
    return table.text(grey);
}

void ResetTemperatureTable(TemperatureTableModel &table)
{
    table.reset();
}
