// Reading temperatures out of table texts, and a table's units.
#include "analysis/TemperatureScale.h"
#include "analysis/TemperatureText.h"
#include "model/Failure.h"
#include "temperature/TemperatureTable.h"

#include <QtTest>

// Checks how a table entry's text becomes a temperature and how 256 such entries become one scale.
// ParseTemperatureText is driven by rows of text with the expected number, decimals and unit, or
// with the expectation that nothing is read. TemperatureScale is then built from a whole table,
// first with units that clash and then with units that agree. An unreadable entry merely leaves
// its grey level without a value, whereas two different units refuse the table.
class TestTemperatureText : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("unit");

        QTest::newRow("comma and unit") << QStringLiteral("38,8 °C") << true << "38.8" << 1 << QStringLiteral("°C");
        QTest::newRow("no space before unit") << QStringLiteral("-5°C") << true << "-5" << 0 << QStringLiteral("°C");
        QTest::newRow("minus sign U+2212") << QStringLiteral("\u22125 °C") << true << "-5" << 0 << QStringLiteral("°C");
        QTest::newRow("kelvin with point") << QStringLiteral("311.2 K") << true << "311.2" << 1 << "K";
        QTest::newRow("bare number") << QStringLiteral("20") << true << "20" << 0 << QString();
        // The plus sign is dropped from the number and a bare C is normalised to °C, so it later
        // agrees with entries that spell the degree sign.
        QTest::newRow("plus sign, C alone") << QStringLiteral("+7 C") << true << "7" << 0 << QStringLiteral("°C");
        // The trailing zero counts: 98,60 keeps two decimals, which the value 98.6 alone could not
        // tell.
        QTest::newRow("fahrenheit") << QStringLiteral("98,60 °F") << true << "98.60" << 2 << QStringLiteral("°F");
        QTest::newRow("spaces around") << QStringLiteral("  12,5   °C  ") << true << "12.5" << 1 << QStringLiteral("°C");
        QTest::newRow("default entry") << DefaultTemperature(17) << false << QString() << 0 << QString();
        QTest::newRow("empty") << QString() << false << QString() << 0 << QString();
        QTest::newRow("only spaces") << QStringLiteral("   ") << false << QString() << 0 << QString();
        QTest::newRow("word") << QStringLiteral("heiß") << false << QString() << 0 << QString();
        // The whole text has to be a reading; a valid beginning such as 38,8 °C does not rescue
        // what follows it.
        QTest::newRow("tolerance") << QStringLiteral("38,8 °C ±0,5") << false << QString() << 0 << QString();
        QTest::newRow("separator without digits") << QStringLiteral("38, °C") << false << QString() << 0 << QString();
        QTest::newRow("digits only after separator") << QStringLiteral(",5") << false << QString() << 0 << QString();
        QTest::newRow("sign alone") << QStringLiteral("- °C") << false << QString() << 0 << QString();
        QTest::newRow("two signs") << QStringLiteral("--5") << false << QString() << 0 << QString();
        QTest::newRow("space after sign") << QStringLiteral("- 5") << false << QString() << 0 << QString();
        QTest::newRow("unit in lower case") << QStringLiteral("5 k") << false << QString() << 0 << QString();
        QTest::newRow("unit before number") << QStringLiteral("°C 5") << false << QString() << 0 << QString();
        QTest::newRow("exponent") << QStringLiteral("1e3") << false << QString() << 0 << QString();
        QTest::newRow("tab is not a space") << QStringLiteral("5\t°C") << false << QString() << 0 << QString();
        QTest::newRow("two separators") << QStringLiteral("1.000,5") << false << QString() << 0 << QString();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, holds);
        QFETCH(QString, number);
        QFETCH(int, decimals);
        QFETCH(QString, unit);

        const std::optional<TemperatureReading> reading = ParseTemperatureText(text);
        QCOMPARE(reading.has_value(), holds);
        // A refused text yields an empty optional, so its fields must not be read; the
        // placeholders in those rows are never compared.
        if (!holds)
            return;
        QCOMPARE(reading->number, number);
        QCOMPARE(reading->value, number.toDouble());
        QCOMPARE(reading->decimals, decimals);
        QCOMPARE(reading->unit, unit);
    }

    void tableWithDifferentUnitsIsRefusedNamingTheLines()
    {
        TableTexts texts;
        for (int grey = 0; grey < 256; ++grey)
            texts[size_t(grey)] = DefaultTemperature(uint8_t(grey));
        texts[3] = QStringLiteral("20");          // no unit: agrees with any
        texts[10] = QStringLiteral("20 C");
        texts[11] = QStringLiteral("21 °C");
        texts[50] = QStringLiteral("300 K");
        texts[60] = QStringLiteral("70 °F");
        try {
            TemperatureScale scale(texts);
            // Reached only if the constructor did not throw.
            QFAIL("mixed units accepted");
        } catch (const Failure &failure) {
            QCOMPARE(failure.message(),
                     QStringLiteral("Verschiedene Einheiten in der Temperaturmaske: Zeile 11 (°C) und Zeile 51 (K)"));
        }

        texts[50] = QStringLiteral("30,25 °C");
        texts[60] = QStringLiteral("kalt");
        const TemperatureScale scale(texts);
        QCOMPARE(scale.unit(), QStringLiteral("°C"));
        // The finest entry decides: 30,25 has two decimals, the others none.
        QCOMPARE(scale.decimals(), 2);
        QVERIFY(scale.has(3) && scale.has(50) && !scale.has(60) && !scale.has(0));
        QVERIFY(!scale.has(kNotGrey));
        // NaN differs from itself, so an ordinary comparison could not test for it.
        QVERIFY(std::isnan(scale.value(kNotGrey)));
        // 30.25 is exact in binary, so the float compares without rounding.
        QCOMPARE(scale.value(50), 30.25f);
    }
};

QTEST_GUILESS_MAIN(TestTemperatureText)
#include "tst_temperaturetext.moc"
