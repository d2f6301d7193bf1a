// The main window's general commands: exit, restart, information and the
// window arrangements.
#include "app/TForm1.h"
#include "app/WindowArrangement.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "platform/MessageBoxes.h"
#include "platform/RestartRequester.h"

#include <QApplication>

void TForm1::Beenden1Click()
{
    if (MessageDlg(QStringLiteral("Wollen Sie wirklich beenden?"), MsgKind::Confirmation, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    // The same way out as closing the main window. quit() as well, so that
    // no other top-level window left open can keep the event loop running.
    close();
    QApplication::quit();
}

void TForm1::Reboot1Click()
{
    CurrentRestartRequester().requestRestart();
}

void TForm1::Informationen1Click()
{
    if (!CurrentImage) {
        MessageDlg(QStringLiteral("Kein Bild geladen!"), MsgKind::Warning, MsgButtons::Ok);
        return;
    }
    // The report goes by the window's colour count. No operation computes
    // it, so it stays 0 and there is nothing to report.
    if (CurrentImage->ColorCount < 1)
        MessageDlg(QStringLiteral("Keine Informationen"), MsgKind::Information, MsgButtons::Ok);
}

void TForm1::Nebeneinander1Click()
{
    TileSubWindows(ClientArea(), TileDirection::SideBySide);
}

void TForm1::Untereinander1Click()
{
    TileSubWindows(ClientArea(), TileDirection::OneBelowTheOther);
}

void TForm1::bereinander1Click()
{
    CascadeSubWindows(ClientArea());
}
