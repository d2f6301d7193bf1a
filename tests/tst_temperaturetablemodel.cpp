// The temperature table as a model, without any window: its entries,
// headers, editing through the model interface and the reset.
#include "temperature/TemperatureTable.h"
#include "temperature/TemperatureTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

// Checks the temperature table's model alone: 256 rows of text, one for each grey level, in a
// single column. Each test builds its own table, so no edit leaks from one test into the next and
// their order does not matter. Expected defaults come from DefaultTemperature, while a few literal
// texts and lengths pin that function itself. Changes are watched through signal spies, which have
// to exist before the call they observe.
class TestTemperatureTableModel : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTheDefaultEntries();
    void shapeAndHeaders();
    void setTextIsHeldExactlyAndAnnounced_data();
    void setTextIsHeldExactlyAndAnnounced();
    void editingThroughTheModelInterface();
    void resetRestoresEveryEntryAndAnnouncesAll();
    void passesTheModelTester();
};

void TestTemperatureTableModel::startsWithTheDefaultEntries()
{
    const TemperatureTableModel table;
    QCOMPARE(table.text(0), QStringLiteral("kein Eintrag (0)"));
    // The number's width is all that varies: "kein Eintrag (0)" has 16 characters, and 255 with
    // two digits more has 18.
    QCOMPARE(table.text(0).size(), 16);
    QCOMPARE(table.text(37), QStringLiteral("kein Eintrag (37)"));
    QCOMPARE(table.text(255).size(), 18);
    for (int grey = 0; grey < kGreyLevels; ++grey) {
        QCOMPARE(table.text(uint8_t(grey)), DefaultTemperature(uint8_t(grey)));
        QCOMPARE(LookupTemperature(table, uint8_t(grey)), DefaultTemperature(uint8_t(grey)));
    }
}

void TestTemperatureTableModel::shapeAndHeaders()
{
    const TemperatureTableModel table;
    QCOMPARE(table.rowCount(), 256);
    QCOMPARE(table.columnCount(), 1);
    QCOMPARE(table.rowCount(table.index(0, 0)), 0);
    QCOMPARE(table.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Temperatur"));
    QCOMPARE(table.headerData(0, Qt::Vertical).toString(), QStringLiteral("0"));
    QCOMPARE(table.headerData(9, Qt::Vertical).toString(), QStringLiteral("9"));
    QCOMPARE(table.headerData(255, Qt::Vertical).toString(), QStringLiteral("255"));
    QVERIFY(!table.headerData(256, Qt::Vertical).isValid());
    QCOMPARE(table.index(200, 0).data().toString(), DefaultTemperature(200));
    QVERIFY(table.flags(table.index(5, 0)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!table.index(256, 0).isValid());
}

void TestTemperatureTableModel::setTextIsHeldExactlyAndAnnounced_data()
{
    QTest::addColumn<int>("grey");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << QStringLiteral("-5 °C");
    QTest::newRow("last") << 255 << QStringLiteral("heiß");
    // A null QString compares equal to an empty one, so this row asks for an entry without
    // characters, not for nullness to survive.
    QTest::newRow("empty") << 128 << QString();
    QTest::newRow("blanks and line breaks") << 7 << QStringLiteral("  a\r\nb\nc\r ");
}

void TestTemperatureTableModel::setTextIsHeldExactlyAndAnnounced()
{
    QFETCH(int, grey);
    QFETCH(QString, text);
    TemperatureTableModel table;
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);

    table.setText(uint8_t(grey), text);

    QCOMPARE(table.text(uint8_t(grey)), text);
    QCOMPARE(table.index(grey, 0).data(Qt::EditRole).toString(), text);
    QCOMPARE(changed.size(), 1);
    // Both corners of the announced range are the edited cell, so a view repaints just that one.
    QCOMPARE(changed[0][0].toModelIndex(), table.index(grey, 0));
    QCOMPARE(changed[0][1].toModelIndex(), table.index(grey, 0));
    // The neighbours keep their entries.
    if (grey > 0)
        QCOMPARE(table.text(uint8_t(grey - 1)), DefaultTemperature(uint8_t(grey - 1)));
    // Without this guard uint8_t(256) would wrap to 0 and the check would read the first entry
    // instead of a neighbour.
    if (grey < 255)
        QCOMPARE(table.text(uint8_t(grey + 1)), DefaultTemperature(uint8_t(grey + 1)));
}

void TestTemperatureTableModel::editingThroughTheModelInterface()
{
    TemperatureTableModel table;
    QVERIFY(table.setData(table.index(40, 0), QStringLiteral("40 °C")));
    QCOMPARE(table.text(40), QStringLiteral("40 °C"));
    // A refused role must leave entry 41 alone, and row 256 yields an invalid index that setData
    // has to turn down.
    QVERIFY(!table.setData(table.index(41, 0), QStringLiteral("x"), Qt::ToolTipRole));
    QVERIFY(!table.setData(table.index(256, 0), QStringLiteral("x")));
    QCOMPARE(table.text(41), DefaultTemperature(41));
}

void TestTemperatureTableModel::resetRestoresEveryEntryAndAnnouncesAll()
{
    TemperatureTableModel table;
    table.setText(0, QStringLiteral("a"));
    table.setText(255, QStringLiteral("b"));
    // The spies start after the two edits, so the counts below belong to the reset alone.
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&table, &QAbstractItemModel::modelReset);

    ResetTemperatureTable(table);

    QCOMPARE(table.text(0), DefaultTemperature(0));
    QCOMPARE(table.text(255), DefaultTemperature(255));
    // An open cell editor survives: the entries change, the model is not reset.
    QCOMPARE(reset.size(), 0);
    QCOMPARE(changed.size(), 1);
    // One signal spans rows 0 to 255 instead of 256 separate ones.
    QCOMPARE(changed[0][0].toModelIndex(), table.index(0, 0));
    QCOMPARE(changed[0][1].toModelIndex(), table.index(255, 0));
}

void TestTemperatureTableModel::passesTheModelTester()
{
    TemperatureTableModel table;
    // The tester stays connected to the model and checks its consistency as signals arrive, so the
    // edit and the reset below are what exercise it; QtTest mode turns a violation into a test
    // failure.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.setText(3, QStringLiteral("x"));
    ResetTemperatureTable(table);
}

QTEST_GUILESS_MAIN(TestTemperatureTableModel)
#include "tst_temperaturetablemodel.moc"
