// The main window's general commands: exit, restart, information and the
// window arrangements.
#include "app/TForm1.h"

void TForm1::Beenden1Click()
{
}

void TForm1::Reboot1Click()
{
}

void TForm1::Informationen1Click()
{
}

void TForm1::Nebeneinander1Click()
{
}

void TForm1::Untereinander1Click()
{
}

void TForm1::bereinander1Click()
{
}
