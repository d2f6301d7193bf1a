#include "temperature/TemperatureTable.h"

#include "app/TForm1.h"
#include "app/TForm2.h"
#include "platform/StringGrid.h"

QString DefaultTemperature(uint8_t grey)
{
    return QStringLiteral("kein Eintrag (") + QString::number(grey) + u')';
}

void ResetTemperatureTable()
{
    for (int g = 0; g <= 255; ++g) {
        Form2->Tempeditor->setCells(0, g + 1, QString::number(g));
        Form2->Tempeditor->setCells(1, g + 1, DefaultTemperature(static_cast<uint8_t>(g)));
    }
}

QString LookupTemperature(uint8_t grey)
{
    return Form2->Tempeditor->Cells(1, grey + 1);
}

void SetTemperature(uint8_t grey, const QString &text)
{
    Form2->Tempeditor->setCells(1, grey + 1, text);
}

void TForm2::FormCreate()
{
    Tempeditor->setCells(1, 0, QStringLiteral("Temperatur"));
    Tempeditor->setCells(0, 0, QStringLiteral("grau"));
    ResetTemperatureTable();
}

void TForm1::Lschen1Click()
{
    ResetTemperatureTable();
}
