// The main window's general commands: exit, restart, information and the
// window arrangements.
#include "app/ImageReport.h"
#include "app/TForm1.h"
#include "app/WindowArrangement.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureControl.h"
#include "platform/RestartRequester.h"
#include "temperature/TemperatureTable.h"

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
    if (!CurrentImage || CurrentImage->Image1->picture().isEmpty()) {
        MessageDlg(QStringLiteral("Kein Bild geladen!"), MsgKind::Warning, MsgButtons::Ok);
        return;
    }
    TForm3 *window = CurrentImage;
    const Picture &picture = window->Image1->picture();
    // Counted now rather than on loading, so that opening stays fast.
    std::optional<ColourCensus> census;
    if (picture.isBitmap()) {
        census = TakeColourCensus(picture.image);
        window->ColorCount = census->colourCount;
        window->GrayOnly = census->greyOnly;
    }
    const auto temperature = [this](uint8_t grey) { return LookupTemperature(*TemperatureTable, grey); };
    MessageDlg(ImageReportText(picture, window->Caption(), census, temperature), MsgKind::Information,
               MsgButtons::Ok);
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
