/*
 * Builds the main window: an MDI area in the middle for the image windows, a status bar below it
 * and a menu bar above. The constructor sets up fonts, the area, the status bar and two file
 * dialogs, then createMenu fills the menu bar. AddItem ties a menu item to a member function of
 * the form; Scan gets no handler, and the checkable Einstellungen item has a connection of its
 * own. The click handlers work on the pointers filled in here, so the form must be fully
 * constructed before one of them runs.
 */
#include "app/TForm1.h"

#include "images/ImageFocus.h"
#include "platform/FailureGuard.h"
#include "platform/StatusBar.h"
#include "temperature/TemperatureTableModel.h"

#include <QAction>
#include <QMdiArea>
#include <QMenuBar>

TForm1 *Form1 = nullptr;

namespace {

// A null handler yields an item that is shown but not connected, so choosing it does nothing. The
// form is the receiver of the connection, which therefore ends when the form is destroyed.
QAction *AddItem(QMenu *menu, const QString &caption, TForm1 *form, void (TForm1::*handler)())
{
    QAction *action = menu->addAction(caption);
    if (handler)
        QObject::connect(action, &QAction::triggered, form, Guarded(form, handler));
    return action;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
    , TemperatureTable(new TemperatureTableModel(this))
    , m_clientArea(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Quendral"));
    setWindowIcon(QIcon(QStringLiteral(":/resources/quendral.ico")));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);

    m_clientArea->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_clientArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_clientArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Closing a window activates the one that was active most recently.
    m_clientArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_clientArea);
    new ImageFocus(m_clientArea);

    StatusBar1 = new StatusBar(this);
    QFont statusFont(QStringLiteral("MS Serif"));
    statusFont.setStyleHint(QFont::Serif);
    statusFont.setPixelSize(11);
    StatusBar1->setFont(statusFont);
    QPalette statusPalette = StatusBar1->palette();
    statusPalette.setColor(QPalette::WindowText, Qt::red);
    StatusBar1->setPalette(statusPalette);
    setStatusBar(StatusBar1);

    OpenPictureDialog1.Title = QStringLiteral("Open");
    OpenPictureDialog1.Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    SaveDialog1.Filter = QStringLiteral("Temperaturmaske|*.tm");

    createMenu();
}

TForm1::~TForm1()
{
    // The global is cleared just when it names this window; destroying a second instance leaves
    // the pointer to the first one intact.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::createMenu()
{
    MainMenu1 = menuBar();

    Programm1 = MainMenu1->addMenu(QStringLiteral("Datei"));
    ffnen1 = AddItem(Programm1, QStringLiteral("Öffnen"), this, &TForm1::ffnen1Click);
    Ersetzen1 = AddItem(Programm1, QStringLiteral("Ersetzen"), this, &TForm1::Ersetzen1Click);
    Lschen2 = AddItem(Programm1, QStringLiteral("Schließen"), this, &TForm1::Lschen2Click);
    Beenden1 = AddItem(Programm1, QStringLiteral("Beenden"), this, &TForm1::Beenden1Click);

    System1 = MainMenu1->addMenu(QStringLiteral("System"));
    Reboot1 = AddItem(System1, QStringLiteral("Reboot"), this, &TForm1::Reboot1Click);

    Bild1 = MainMenu1->addMenu(QStringLiteral("Bild"));
    Scan1 = AddItem(Bild1, QStringLiteral("Scan"), this, nullptr);
    Informationen1 = AddItem(Bild1, QStringLiteral("Informationen"), this, &TForm1::Informationen1Click);

    Temperaturmaske1 = MainMenu1->addMenu(QStringLiteral("Temperaturmaske"));
    Temperaturmaskespeichern1 = AddItem(Temperaturmaske1, QStringLiteral("Speichern"), this,
                                        &TForm1::Temperaturmaskespeichern1Click);
    Temperaturmaskespeichern2 = AddItem(Temperaturmaske1, QStringLiteral("Laden"), this,
                                        &TForm1::TemperaturmaskeladenClick);
    Lschen1 = AddItem(Temperaturmaske1, QStringLiteral("Löschen"), this, &TForm1::Lschen1Click);

    Ansicht1 = MainMenu1->addMenu(QStringLiteral("Ansicht"));
    Einstellungen1 = Ansicht1->addAction(QStringLiteral("Einstellungen"));
    Einstellungen1->setCheckable(true);
    Einstellungen1->setChecked(true);
    // Qt flips a checkable item before it reports the trigger; the command
    // sets the mark itself, so the flip is undone first.
    connect(Einstellungen1, &QAction::triggered, this, [this](bool checked) {
        // The blocker lasts to the end of the lambda, so it also covers the command. Example: the
        // item is checked and the user clicks it; Qt unchecks it and passes false, the next line
        // restores true, and Einstellungen1Click then sees a checked item, unchecks it and hides
        // Form2.
        const QSignalBlocker blocker(Einstellungen1);
        Einstellungen1->setChecked(!checked);
        RunGuarded([this] { Einstellungen1Click(); });
    });

    Fenster1 = MainMenu1->addMenu(QStringLiteral("Fenster"));
    Nebeneinander1 = AddItem(Fenster1, QStringLiteral("Nebeneinander"), this, &TForm1::Nebeneinander1Click);
    bereinander1 = AddItem(Fenster1, QStringLiteral("Übereinander"), this, &TForm1::bereinander1Click);
    Untereinander1 = AddItem(Fenster1, QStringLiteral("Untereinander"), this, &TForm1::Untereinander1Click);
}

QSize TForm1::AvailableSize() const
{
    // This is the viewport size as if no scroll bars were shown, so the result does not shrink
    // while one is visible.
    return m_clientArea->maximumViewportSize();
}
