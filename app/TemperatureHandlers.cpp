// The handlers of the menu "Temperaturmaske" and the table's filling when
// the settings window is created; temperature/ holds their steps.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "platform/StringGrid.h"
#include "temperature/MaskCommands.h"
#include "temperature/TemperatureTable.h"

void TForm1::Temperaturmaskespeichern1Click()
{
    SaveMaskCommand(SaveDialog1, *TemperatureTable, this);
}

void TForm1::TemperaturmaskeladenClick()
{
    LoadMaskCommand(OpenDialog1, *TemperatureTable, this);
}

void TForm1::Lschen1Click()
{
    ResetTemperatureTable(*TemperatureTable);
}

void TForm2::FormCreate()
{
    Tempeditor->setCornerText(QStringLiteral("grau"));
    ResetTemperatureTable(m_table);
}
