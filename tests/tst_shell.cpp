/*
 * Runs the viewer's main window, settings window, status bar hints and tool tips through Qt Test.
 * The test functions work on the global Form1 and Form2, with the fixture started in init() and
 * stopped in cleanup(), so no test builds on another. Functions ending in _data fill a table, and
 * Qt Test then calls the function of the same name once per row, with init() and cleanup() around
 * each row. Widgets are driven directly, through trigger(), updateFor() or a sent event, and the
 * tests then read the resulting state.
 */
#include "app/HintDisplay.h"
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageList.h"
#include "platform/SpinEdit.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"
#include "platform/Swatch.h"
#include "support/AppFixture.h"
#include "support/Scripted.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void init() { AppFixture::start(); }
    void cleanup()
    {
        AppFixture::stop();
        // Counted only after stop(), when no top-level window should be left: a test that leaks a
        // dialog or an image window fails here, in its own cleanup, and not in some later test.
        QCOMPARE(AppFixture::strayTopLevels(), 0);
    }

    void startUp()
    {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Quendral"));
        QVERIFY(Form1->isMaximized());
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form1->windowIcon().isNull());
        QVERIFY(!Form2->isVisible());
        QVERIFY(!FirstImage);
        QVERIFY(!CurrentImage);
        QCOMPARE(Form1->ImageCount, 0);
        QCOMPARE(Form1->StatusBar1->panelText(0), QString());
        QCOMPARE(Form1->StatusBar1->panelText(1), QString());
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Quendral"));
    }

    void menuTree()
    {
        const QStringList expected = {
            QStringLiteral("Datei: Öffnen, Ersetzen, Schließen, Beenden"),
            QStringLiteral("System: Reboot"),
            QStringLiteral("Bild: Scan, Informationen"),
            QStringLiteral("Temperaturmaske: Speichern, Laden, Löschen"),
            QStringLiteral("Ansicht: Einstellungen"),
            QStringLiteral("Fenster: Nebeneinander, Übereinander, Untereinander"),
        };
        QStringList actual;
        int checkable = 0;
        for (QAction *menuAction : Form1->MainMenu1->actions()) {
            QStringList items;
            for (QAction *item : menuAction->menu()->actions()) {
                QVERIFY(!item->isSeparator());
                QVERIFY(item->shortcut().isEmpty());
                QVERIFY(item->isEnabled());
                // isCheckable() counts as 0 or 1 here, so the total of 1 below says that exactly
                // one item in all the menus can carry a mark.
                checkable += item->isCheckable();
                items.append(item->text());
            }
            actual.append(menuAction->text() + QStringLiteral(": ") + items.join(QStringLiteral(", ")));
        }
        QCOMPARE(actual, expected);
        QCOMPARE(checkable, 1);
        // The mark is set from the start although startUp() finds the settings window hidden;
        // settingsToggleByMark() depends on this mismatch.
        QVERIFY(Form1->Einstellungen1->isChecked());
    }

    void statusBar()
    {
        Form1->resize(800, 600);
        QCOMPARE(Form1->StatusBar1->height(), 20);
        QCOMPARE(Form1->StatusBar1->panel(0)->width(), 300);
        QCOMPARE(Form1->StatusBar1->panel(0)->x(), 0);
        QCOMPARE(Form1->StatusBar1->panel(1)->x(), 300);
        QCOMPARE(Form1->StatusBar1->font().pixelSize(), 11);
        QCOMPARE(Form1->StatusBar1->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    // geometry() counts from the corner of a control's parent, so the rows share no common origin.
    // Taken from one corner, SpinEdit1 (y 24 to 45) and SpinEdit3 (y 16 to 37) would overlap.
    void settingsWindowLayout_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("Bilder") << "Bilder" << QRect(0, 4, 123, 21) << "";
        QTest::newRow("PageControl1") << "PageControl1" << QRect(0, 26, 122, 296) << "";
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(0, 0, 113, 89) << "Koordinaten";
        QTest::newRow("StaticText4") << "StaticText4" << QRect(8, 32, 11, 17) << "X";
        QTest::newRow("SpinEdit1") << "SpinEdit1" << QRect(48, 24, 49, 22) << "0";
        QTest::newRow("StaticText5") << "StaticText5" << QRect(8, 64, 11, 17) << "Y";
        QTest::newRow("SpinEdit2") << "SpinEdit2" << QRect(50, 56, 49, 22) << "0";
        QTest::newRow("GroupBox2") << "GroupBox2" << QRect(0, 90, 113, 113) << "RGB-Palette";
        QTest::newRow("StaticText1") << "StaticText1" << QRect(8, 24, 16, 17) << "rot";
        QTest::newRow("SpinEdit3") << "SpinEdit3" << QRect(48, 16, 49, 22) << "0";
        QTest::newRow("StaticText2") << "StaticText2" << QRect(8, 56, 25, 17) << "grün";
        QTest::newRow("SpinEdit4") << "SpinEdit4" << QRect(50, 48, 49, 22) << "0";
        QTest::newRow("StaticText3") << "StaticText3" << QRect(8, 88, 24, 17) << "blau";
        QTest::newRow("SpinEdit5") << "SpinEdit5" << QRect(48, 80, 49, 22) << "0";
        QTest::newRow("CheckBox1") << "CheckBox1" << QRect(4, 208, 49, 17) << "Linie";
        QTest::newRow("Image1") << "Image1" << QRect(52, 208, 51, 15) << "";
        QTest::newRow("GroupBox3") << "GroupBox3" << QRect(0, 224, 113, 41) << "Zoom";
        QTest::newRow("Zoomtext") << "Zoomtext" << QRect(10, 18, 33, 17) << "100 %";
        QTest::newRow("Zoomplus") << "Zoomplus" << QRect(60, 12, 17, 25) << "";
        QTest::newRow("Zoommin") << "Zoommin" << QRect(84, 12, 17, 25) << "";
    }
    void settingsWindowLayout()
    {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        const QMap<QString, QWidget *> controls = {
            {"Bilder", Form2->Bilder}, {"PageControl1", Form2->PageControl1}, {"GroupBox1", Form2->GroupBox1},
            {"StaticText4", Form2->StaticText4}, {"SpinEdit1", Form2->SpinEdit1}, {"StaticText5", Form2->StaticText5},
            {"SpinEdit2", Form2->SpinEdit2}, {"GroupBox2", Form2->GroupBox2}, {"StaticText1", Form2->StaticText1},
            {"SpinEdit3", Form2->SpinEdit3}, {"StaticText2", Form2->StaticText2}, {"SpinEdit4", Form2->SpinEdit4},
            {"StaticText3", Form2->StaticText3}, {"SpinEdit5", Form2->SpinEdit5}, {"CheckBox1", Form2->CheckBox1},
            {"Image1", Form2->Image1}, {"GroupBox3", Form2->GroupBox3}, {"Zoomtext", Form2->Zoomtext},
            {"Zoomplus", Form2->Zoomplus}, {"Zoommin", Form2->Zoommin},
        };
        QWidget *widget = controls.value(control);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        // Only labels, group boxes, check boxes and SpinEdit controls have a text to read here.
        // For a control of another class the string stays empty, and a null QString compares equal
        // to an empty one.
        QString shown;
        if (auto *label = qobject_cast<QLabel *>(widget))
            shown = label->text();
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            shown = box->title();
        else if (auto *check = qobject_cast<QCheckBox *>(widget))
            shown = check->text();
        else if (auto *spin = qobject_cast<SpinEdit *>(widget))
            shown = spin->text();
        QCOMPARE(shown, text);
        QCOMPARE(widget->font().pixelSize(), 11);
    }

    void settingsWindowFrame()
    {
        // The size follows from the layout rows: PageControl1 is 122 wide and ends at 26 + 296 =
        // 322, so it reaches exactly to the window's lower right corner.
        QCOMPARE(Form2->size(), QSize(122, 322));
        QCOMPARE(Form2->windowTitle(), QStringLiteral("Einstellungen"));
        const Qt::WindowFlags flags = Form2->windowFlags();
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        // A tool window of the main window stays above the program's other windows.
        QCOMPARE(Form2->windowType(), Qt::Tool);
        QCOMPARE(Form2->parentWidget(), Form1);
        QCOMPARE(Form2->PageControl1->count(), 2);
        QCOMPARE(Form2->PageControl1->tabText(0), QStringLiteral("Image"));
        QCOMPARE(Form2->PageControl1->tabText(1), QStringLiteral("Tabelle"));
        QCOMPARE(Form2->PageControl1->currentIndex(), 0);
        QCOMPARE(Form2->SpinEdit1->minValue(), Form2->SpinEdit1->maxValue());
        QCOMPARE(Form2->SpinEdit3->maxValue(), 255);
        QVERIFY(Form2->Image1->bitmap().isNull());
    }

    // The glyphs as drawn: olive background (transparent), a white figure
    // outlined in black.
    void glyphs_data()
    {
        // white and white2 are the bars of the figure, and a minus has one bar, so its row names
        // it twice. figure is the box around the bars with one pixel of outline on each side: the
        // plus bars span 3 to 9 both ways, which makes a box from 2 to 10, 9 pixels wide.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QRect>("white");
        QTest::addColumn<QRect>("white2");
        QTest::addColumn<QRect>("figure");
        QTest::newRow("plus") << ":/resources/plus.bmp" << QRect(3, 6, 7, 1) << QRect(6, 3, 1, 7) << QRect(2, 2, 9, 9);
        QTest::newRow("minus") << ":/resources/minus.bmp" << QRect(3, 6, 8, 1) << QRect(3, 6, 8, 1)
                               << QRect(2, 5, 10, 3);
    }
    void glyphs()
    {
        QFETCH(QString, path);
        QFETCH(QRect, white);
        QFETCH(QRect, white2);
        QFETCH(QRect, figure);
        const QImage glyph(path);
        QCOMPARE(glyph.size(), QSize(14, 14));
        QVERIFY(glyph.colorCount() <= 16);
        const QRgb olive = qRgb(191, 191, 0);
        QCOMPARE(glyph.pixel(0, 13), olive);
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 14; ++x) {
                const QRgb pixel = glyph.pixel(x, y);
                const QPoint p(x, y);
                // The order of the cases matters, because the white bars lie inside the figure's
                // box. What is left in the box must be black unless it is olive, since the corners
                // between the arms of the plus may show background; outside the box only olive
                // passes.
                if (white.contains(p) || white2.contains(p))
                    QCOMPARE(pixel, qRgb(255, 255, 255));
                else if (figure.contains(p) && pixel != olive)
                    QCOMPARE(pixel, qRgb(0, 0, 0));
                else if (!figure.contains(p))
                    QCOMPARE(pixel, olive);
            }
        }
        // The outline reaches every edge of the figure's box.
        QCOMPARE(glyph.pixel(figure.left(), figure.center().y()), qRgb(0, 0, 0));
        QCOMPARE(glyph.pixel(figure.right(), figure.center().y()), qRgb(0, 0, 0));
        QCOMPARE(glyph.pixel(figure.center().x(), figure.top()), qRgb(0, 0, 0));
        QCOMPARE(glyph.pixel(figure.center().x(), figure.bottom()), qRgb(0, 0, 0));
        QVERIFY(!Form2->Zoomplus->icon().isNull());
        QVERIFY(!Form2->Zoommin->icon().isNull());
    }

    void windowIcon()
    {
        const QIcon icon = Form1->windowIcon();
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        const QImage small = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        // qRgb() gives opaque colours, hence the pixel below is made opaque before the lookup. Its
        // alpha alone decides whether it counts as visible.
        const QSet<QRgb> allowed = {qRgb(255, 0, 0), qRgb(128, 0, 0), qRgb(0, 0, 0)};
        int visible = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QRgb pixel = small.pixel(x, y);
                if (x < 2 || x > 13) {
                    QCOMPARE(qAlpha(pixel), 0);
                } else if (qAlpha(pixel) != 0) {
                    QVERIFY(allowed.contains(pixel | 0xff000000));
                    ++visible;
                }
            }
        }
        // An icon that came out empty would pass the checks in the loop, so a minimum of drawn
        // pixels is asked for as well; 12 x 16 = 192 are possible.
        QVERIFY(visible > 40);
    }

    void settingsToggleByMark()
    {
        // Before any image: the first choice removes the mark and shows nothing.
        Form1->Einstellungen1->trigger();
        QVERIFY(!Form1->Einstellungen1->isChecked());
        QVERIFY(!Form2->isVisible());
        // From here on mark and window agree: the second choice sets the mark and shows the
        // window, the third takes both away.
        Form1->Einstellungen1->trigger();
        QVERIFY(Form1->Einstellungen1->isChecked());
        QVERIFY(Form2->isVisible());
        Form1->Einstellungen1->trigger();
        QVERIFY(!Form1->Einstellungen1->isChecked());
        QVERIFY(!Form2->isVisible());
    }

    void closeKeyHidesSettingsWindow()
    {
        // Two choices are needed to get the window up, as the first one only removes the mark set
        // at start-up.
        Form1->Einstellungen1->trigger();
        Form1->Einstellungen1->trigger();
        QVERIFY(Form2->isVisible());
        // QPointer turns null when the control is destroyed, and deleteLater() takes effect only
        // once its event is handled. Sending the deferred deletions by hand makes a window that
        // deletes itself on closing show up at once.
        const QPointer<SpinEdit> readOut = Form2->SpinEdit1;
        Form2->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(readOut); // hidden, not destroyed
        QVERIFY(!Form2->isVisible());
        QVERIFY(Form1->Einstellungen1->isChecked());
    }

    void scanDoesNothing()
    {
        ScriptedMessages messages;
        Form1->Scan1->trigger();
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(Form1->ImageCount, 0);
    }

    // Each row names a widget the pointer could be over and the text expected in panel 0. Inner
    // parts such as the line edit of a SpinEdit or the grid's viewport are what really lies under
    // the pointer, so the lookup has to go outwards to the control that holds the hint.
    void hintWalksOutwards_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("panel");
        QTest::newRow("Zoommin") << "Zoommin" << "Bildgröße wird halbiert (Minimal 2%)";
        QTest::newRow("part of SpinEdit3") << "SpinEdit3 editor"
                                          << "Der rote RGB-Anteil des aktuellen Pixels (255 = 100%)";
        QTest::newRow("grid viewport") << "Tempeditor viewport"
                                       << "Hier kann jeder Graustufe eine Temperatur zugeordnet werden";
        QTest::newRow("Linie") << "CheckBox1" << "";
        QTest::newRow("selector") << "Bilder" << "";
        QTest::newRow("swatch") << "Image1" << "";
        QTest::newRow("group box") << "GroupBox2" << "";
        QTest::newRow("status bar") << "StatusBar1" << "";
        QTest::newRow("outside the program") << "none" << "";
    }
    void hintWalksOutwards()
    {
        QFETCH(QString, control);
        QFETCH(QString, panel);
        const QMap<QString, QWidget *> controls = {
            {"Zoommin", Form2->Zoommin},
            {"SpinEdit3 editor", Form2->SpinEdit3->findChild<QLineEdit *>()},
            {"Tempeditor viewport", Form2->Tempeditor->viewport()},
            {"CheckBox1", Form2->CheckBox1},
            {"Bilder", Form2->Bilder},
            {"Image1", Form2->Image1},
            {"GroupBox2", Form2->GroupBox2},
            {"StatusBar1", Form1->StatusBar1},
            {"none", static_cast<QWidget *>(nullptr)},
        };
        // Panel 1 also serves as the temperature read-out. It is filled first so that the last
        // check can tell whether a hint change touched it.
        Form1->StatusBar1->setPanelText(1, QStringLiteral("37 °C"));
        HintDisplay::instance().updateFor(Form2->SpinEdit1); // something else first
        HintDisplay::instance().updateFor(controls.value(control));
        QCOMPARE(Form1->StatusBar1->panelText(0), panel);
        QCOMPARE(Form1->StatusBar1->panelText(1), QStringLiteral("37 °C"));
    }

    void toolTipShowsShortPart_data()
    {
        // A hint has two parts: the tool tip shows the short one, the status bar the long one. For
        // Zoommin that is "Bild verkleinern" here and the sentence about halving in
        // hintWalksOutwards_data().
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("tip");
        QTest::newRow("Zoommin") << "Zoommin" << "Bild verkleinern";
        QTest::newRow("part of SpinEdit5") << "SpinEdit5 editor" << "Blau-Intensität";
        QTest::newRow("Tempeditor") << "Tempeditor viewport" << "Temperatureditor";
    }
    void toolTipShowsShortPart()
    {
        QFETCH(QString, control);
        QFETCH(QString, tip);
        const QMap<QString, QWidget *> controls = {
            {"Zoommin", Form2->Zoommin},
            {"SpinEdit5 editor", Form2->SpinEdit5->findChild<QLineEdit *>()},
            {"Tempeditor viewport", Form2->Tempeditor->viewport()},
        };
        Form2->show();
        Form2->activateWindow();
        QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
        QWidget *widget = controls.value(control);
        // Tempeditor stands on the second page, the other controls on the first, and a control on
        // a hidden page is not visible.
        Form2->PageControl1->setCurrentIndex(control.startsWith(QStringLiteral("Tempeditor")) ? 1 : 0);
        // The event is sent directly, which saves the hover delay. Its two points must name the
        // same spot, one in the widget's coordinates and one on the screen.
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(widget, &event);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        // A tip left open would satisfy the wait for a visible tip in the next row, with the old
        // text.
        QToolTip::hideText();
    }

    void hintEmptyWhileMenuOpen()
    {
        // A hint must be in the panel first, or its absence under the open menu would prove
        // nothing.
        HintDisplay::instance().updateFor(Form2->Zoommin);
        QVERIFY(!Form1->StatusBar1->panelText(0).isEmpty());
        // popup() returns at once, unlike exec(), so the test goes on while the menu is open. It
        // is closed at the end, before cleanup() looks for windows left over.
        Form1->Programm1->popup(QPoint(0, 0));
        QTRY_VERIFY(QApplication::activePopupWidget());
        HintDisplay::instance().updateFor(Form2->Zoommin);
        QCOMPARE(Form1->StatusBar1->panelText(0), QString());
        QApplication::activePopupWidget()->close();
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
