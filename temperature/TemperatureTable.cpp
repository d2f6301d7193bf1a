/*
 * Both calls go straight to the model, whose setTexts also tells attached views to repaint.
 */
#include "temperature/TemperatureTable.h"

#include "temperature/TemperatureTableModel.h"

QString LookupTemperature(const TemperatureTableModel &table, uint8_t grey)
{
    return table.text(grey);
}

void ResetTemperatureTable(TemperatureTableModel &table)
{
    table.setTexts(DefaultTableTexts());
}
