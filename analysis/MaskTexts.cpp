/*
 * Carries table texts between mask files and a short-lived temperature table model, one grey level
 * at a time.
 */
#include "analysis/MaskTexts.h"

#include "temperature/IoFailure.h"
#include "temperature/MaskTransfer.h"
#include "temperature/TemperatureTableModel.h"

#include <QFile>

TableTexts ReadMaskTexts(const QString &path)
{
    QFile file(path);
    RequireIoSuccess([&file] { return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered); });
    TemperatureTableModel table;
    LoadTemperatureMask(file, table);
    TableTexts texts;
    for (int grey = 0; grey < TemperatureTableModel::kGreyLevels; ++grey)
        texts[size_t(grey)] = table.text(uint8_t(grey));
    return texts;
}

void WriteMaskTexts(const QString &path, const TableTexts &texts)
{
    TemperatureTableModel table;
    // Levels with default texts are set too, so the file follows the given texts and not the new
    // model's starting entries.
    for (int grey = 0; grey < TemperatureTableModel::kGreyLevels; ++grey)
        table.setText(uint8_t(grey), texts[size_t(grey)]);
    SaveTemperatureMask(path, table);
}
