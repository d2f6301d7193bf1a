// The main window's own handlers: creation, the status hint and showing or
// hiding the settings window.
#include "app/TForm1.h"

#include "app/HintDisplay.h"
#include "app/TForm2.h"
#include "images/ImageList.h"
#include "platform/Hint.h"
#include "platform/StatusBar.h"

#include <QAction>

void TForm1::FormCreate()
{
    FirstImage = nullptr;
    CurrentImage = nullptr;
    HintDisplay::instance().setHintHandler([this] { ShowStatusHint(); });
}

void TForm1::ShowStatusHint()
{
    StatusBar1->setPanelText(0, GetLongHint(HintDisplay::instance().Hint()));
}

void TForm1::Einstellungen1Click()
{
    if (Einstellungen1->isChecked()) {
        Einstellungen1->setChecked(false);
        Form2->hide();
    } else {
        Einstellungen1->setChecked(true);
        Form2->show();
        Form2->raise();
    }
}
