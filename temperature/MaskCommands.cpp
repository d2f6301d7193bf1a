// "Speichern" and "Laden" of the menu "Temperaturmaske".
#include "app/TForm1.h"

void TForm1::Temperaturmaskespeichern1Click()
{
}

void TForm1::TemperaturmaskeladenClick()
{
}
