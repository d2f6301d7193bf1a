// The creation handler of the settings window, which fills the temperature
// table, and "Löschen" of the menu "Temperaturmaske".
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "platform/StringGrid.h"
#include "temperature/TemperatureTable.h"

void TForm2::FormCreate()
{
    Tempeditor->setCornerText(QStringLiteral("grau"));
    ResetTemperatureTable(m_table);
}

void TForm1::Lschen1Click()
{
    ResetTemperatureTable(*TemperatureTable);
}
