// Tiling and cascading three image windows from the menu "Fenster".
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "support/E2eMain.h"
#include "support/Program.h"
#include "support/Steps.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QtTest>

namespace {

QList<QMdiSubWindow *> Windows(QMdiArea::WindowOrder order = QMdiArea::CreationOrder)
{
    return Form1->ClientArea()->subWindowList(order);
}

QRect Viewport()
{
    return Form1->ClientArea()->viewport()->rect();
}

bool NoneOverlap()
{
    const QList<QMdiSubWindow *> windows = Windows();
    for (int i = 0; i < windows.size(); ++i) {
        if (!Viewport().contains(windows[i]->geometry()))
            return false;
        for (int j = i + 1; j < windows.size(); ++j) {
            if (windows[i]->geometry().intersects(windows[j]->geometry()))
                return false;
        }
    }
    return true;
}

// x and y swapped: rows become columns.
QRect Transposed(const QRect &r)
{
    return QRect(r.y(), r.x(), r.height(), r.width());
}

// Every window as high as the client area, the widths filling it; with
// the axes swapped, every window as wide, the heights filling it.
bool InColumns(bool swapAxes)
{
    const QRect area = swapAxes ? Transposed(Viewport()) : Viewport();
    int widths = 0;
    for (QMdiSubWindow *window : Windows()) {
        const QRect cell = swapAxes ? Transposed(window->geometry()) : window->geometry();
        if (cell.y() != 0 || cell.height() != area.height())
            return false;
        widths += cell.width();
    }
    return NoneOverlap() && widths == area.width();
}

bool SideBySide()
{
    return InColumns(false);
}

bool OneBelowTheOther()
{
    return InColumns(true);
}

// From the top-left corner, each window further right and down than the
// one below it in the stack and overlapping it.
bool Cascaded()
{
    const QList<QMdiSubWindow *> windows = Windows(QMdiArea::StackingOrder);
    if (windows.first()->pos() != QPoint(0, 0))
        return false;
    for (int i = 1; i < windows.size(); ++i) {
        const QRect below = windows[i - 1]->geometry();
        const QRect above = windows[i]->geometry();
        if (above.x() <= below.x() || above.y() <= below.y() || !above.intersects(below))
            return false;
    }
    return true;
}

// The point of a window's caption bar just right of its left edge.
QPoint CaptionPoint(const QMdiSubWindow *window)
{
    return window->mapToGlobal(QPoint(4, window->contentsMargins().top() / 2));
}

} // namespace

class Arrange : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(Program::Start()); }
    void cleanup() { Program::Stop(); }

    void tilesBothWaysAndCascadesKeepingTheCurrentImage()
    {
        for (const QString &name : {QStringLiteral("motor.bmp"), QStringLiteral("hand.bmp"), QStringLiteral("ramp.bmp")})
            QVERIFY(Steps::OpenPicture(Steps::Example(name)));
        QCOMPARE(Windows().size(), 3);

        // The middle picture becomes current by a click on its caption.
        auto *hand = qobject_cast<TForm3 *>(Windows()[1]);
        QVERIFY(UserInput::Click(hand, QPoint(hand->width() / 2, hand->contentsMargins().top() / 2)));
        QTRY_COMPARE(CurrentImage, hand);
        QCOMPARE(Form2->Bilder->currentIndex(), 1);
        const QString zoomText = Form2->Zoomtext->text();

        QVERIFY(UserInput::ChooseMenu(QStringLiteral("Fenster"), QStringLiteral("Nebeneinander")));
        QTRY_VERIFY(SideBySide());
        QCOMPARE(CurrentImage, hand);
        QCOMPARE(Form2->Bilder->currentIndex(), 1);

        QVERIFY(UserInput::ChooseMenu(QStringLiteral("Fenster"), QStringLiteral("Untereinander")));
        QTRY_VERIFY(OneBelowTheOther());
        QCOMPARE(CurrentImage, hand);
        QCOMPARE(Form2->Bilder->currentIndex(), 1);

        QVERIFY(UserInput::ChooseMenu(QStringLiteral("Fenster"), QStringLiteral("Übereinander")));
        QTRY_VERIFY(Cascaded());
        // Every caption shows: on the screen, the window under its caption
        // point is that window.
        for (QMdiSubWindow *window : Windows()) {
            const QWidget *shown = QApplication::widgetAt(CaptionPoint(window));
            QVERIFY2(shown == window || window->isAncestorOf(shown),
                     qPrintable(QStringLiteral("the caption of \"%1\" is covered").arg(window->windowTitle())));
        }
        QCOMPARE(CurrentImage, hand);
        QCOMPARE(Form1->ClientArea()->activeSubWindow(), hand);
        QCOMPARE(Form2->Bilder->currentIndex(), 1);
        QCOMPARE(Form2->Zoomtext->text(), zoomText);
    }
};

E2E_MAIN(Arrange, QApplication)
#include "e2e_arrange.moc"
