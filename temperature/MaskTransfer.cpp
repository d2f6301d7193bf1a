/*
 * Carries the table's texts to and from a mask file; loading fills a copy, which then reaches the
 * table in one setTexts call.
 */
#include "temperature/MaskTransfer.h"

#include "model/MaskTransfer.h"
#include "temperature/TemperatureTableModel.h"

void SaveTemperatureMask(const QString &path, const TemperatureTableModel &table)
{
    SaveMaskFile(path, table.texts());
}

void LoadTemperatureMask(QIODevice &device, TemperatureTableModel &table)
{
    TableTexts texts = table.texts();
    try {
        ReadMaskInto(device, texts);
    } catch (...) {
        table.setTexts(texts);
        throw;
    }
    table.setTexts(texts);
}
