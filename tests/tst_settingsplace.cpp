/*
 * Checks that a settings window already counts as moved before it is first shown, so it opens at
 * the screen's top left corner, and that hiding and showing it again keeps the place it was moved
 * to.
 */
#include "app/TForm2.h"
#include "temperature/TemperatureTableModel.h"

#include <QScreen>
#include <QtTest>

// Where the settings window stands when it is shown.
class TestSettingsPlace : public QObject
{
    Q_OBJECT

private slots:
    void firstShownAtTheScreensTopLeft()
    {
        TemperatureTableModel table;
        TForm2 form(table);
        // Qt picks a place itself for a window without WA_Moved.
        QVERIFY(form.testAttribute(Qt::WA_Moved));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.frameGeometry().topLeft(), form.screen()->geometry().topLeft());
    }

    void laterShowingsKeepWhereItWasMoved()
    {
        TemperatureTableModel table;
        TForm2 form(table);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.move(300, 200);
        form.hide();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.frameGeometry().topLeft(), QPoint(300, 200));
    }
};

QTEST_MAIN(TestSettingsPlace)
#include "tst_settingsplace.moc"
