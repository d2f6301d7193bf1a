#pragma once

#include "platform/FileDialog.h"

#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;
class StatusBar;
class TemperatureTableModel;

// The main window: a frame for the image windows with the menu bar and the
// status bar. Its handlers are in app/, one file per concern; each command's
// steps are in the folder of its subsystem (images/, temperature/).
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    QMenuBar *MainMenu1;
    FileDialog OpenPictureDialog1{FileDialog::Kind::OpenPicture};
    QMenu *Programm1;
    QAction *ffnen1;
    QMenu *Ansicht1;
    QAction *Einstellungen1;
    QAction *Temperaturmaskespeichern1;
    FileDialog SaveDialog1{FileDialog::Kind::Save};
    QAction *Temperaturmaskespeichern2;
    QMenu *Temperaturmaske1;
    QAction *Lschen1;
    FileDialog OpenDialog1{FileDialog::Kind::Open};
    StatusBar *StatusBar1;
    QAction *Ersetzen1;
    QAction *Beenden1;
    QAction *Lschen2;
    QMenu *Fenster1;
    QAction *Nebeneinander1;
    QAction *bereinander1;
    QAction *Untereinander1;
    QMenu *Bild1;
    QAction *Scan1;
    QAction *Informationen1;
    QMenu *System1;
    QAction *Reboot1;

    int ImageCount = 0;

    // The temperature table, shown and edited on the settings window.
    TemperatureTableModel *TemperatureTable;

    // The area that holds the image windows.
    QMdiArea *ClientArea() const { return m_clientArea; }
    // The space the image windows may fill: the client area above the status bar.
    QSize AvailableSize() const;

    // TForm1Shell.cpp, GeneralCommands.cpp
    void FormCreate();
    void ShowStatusHint();
    void Einstellungen1Click();
    void Beenden1Click();
    void Reboot1Click();
    void Informationen1Click();
    void Nebeneinander1Click();
    void Untereinander1Click();
    void bereinander1Click();

    // ImageHandlers.cpp
    void ffnen1Click();
    void Ersetzen1Click();
    void Lschen2Click();

    // TemperatureHandlers.cpp
    void Temperaturmaskespeichern1Click();
    void TemperaturmaskeladenClick();
    void Lschen1Click();

private:
    void createMenu();
    QMdiArea *m_clientArea;
};

extern TForm1 *Form1;
