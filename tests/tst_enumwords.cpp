// The tables of the words the tool names its enums' values by.
#include "analysis/EnumWords.h"
#include "analysis/Palette.h"
#include "analysis/TableBuilder.h"
#include "measurements/Measurement.h"
#include "measurements/MeasurementGeometry.h"

#include <QSet>
#include <QtTest>

// Checks the words that stand for enum values: how a list of them is joined into a German phrase,
// that each table's words are distinct and not empty, and that a measurement kind can be found
// again from its word. The table checks run on the real tables, so a newly added entry is covered
// without a change here.
class TestEnumWords : public QObject
{
    Q_OBJECT

private slots:
    void oneOf_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("one") << QStringList{"iron"} << "iron";
        // The last pair is joined by "oder" and earlier ones by commas, so two words have no comma
        // and four have two.
        QTest::newRow("two") << QStringList{"piecewise", "line"} << "piecewise oder line";
        QTest::newRow("four") << QStringList{"spot", "box", "line", "delta"} << "spot, box, line oder delta";
    }

    void oneOf()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, sentence);
        QCOMPARE(OneOf(words), sentence);
    }

    // A word given twice would make its second value unreachable from the
    // command line and the files.
    void wordsAreDistinct_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("values");
        // The expected count comes from the table itself, so a word list that drops an entry is
        // noticed.
        QTest::newRow("palettes") << WordsOf(kPalettes) << int(std::size(kPalettes));
        QTest::newRow("fits") << WordsOf(kFitKinds) << int(std::size(kFitKinds));
        QTest::newRow("measurement kinds") << WordsOf(kMeasurementKinds) << int(std::size(kMeasurementKinds));
        QTest::newRow("coverages") << WordsOf(kCoverages) << int(std::size(kCoverages));
    }

    void wordsAreDistinct()
    {
        QFETCH(QStringList, words);
        QFETCH(int, values);
        QCOMPARE(words.size(), values);
        // The set collapses duplicates: four values with one repeated word would leave three.
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), values);
        // A single empty word would pass the distinctness check, so it is ruled out separately.
        QVERIFY(!words.contains(QString()));
    }

    void measurementWordsNameTheirKinds()
    {
        QSet<QString> prefixes;
        for (MeasurementKind kind : kMeasurementKinds) {
            // Going from kind to word and back must end at the same kind; the expected value is
            // wrapped so that both sides are optionals.
            QCOMPARE(KindOfWord(NamesOf(kind).word), std::optional<MeasurementKind>(kind));
            prefixes << NamesOf(kind).prefix;
        }
        // Default names consist of prefix and number, so two kinds sharing a prefix would both
        // produce a name such as S2.
        QCOMPARE(prefixes.size(), int(std::size(kMeasurementKinds)));
        QCOMPARE(DefaultName(MeasurementKind::Spot, 2), QStringLiteral("S2"));
        QCOMPARE(DefaultName(MeasurementKind::Delta, 10), QStringLiteral("D10"));
        // A word that matches no kind gives an empty optional, not a default kind.
        QCOMPARE(KindOfWord(QStringLiteral("Spot")), std::nullopt);
    }
};

QTEST_APPLESS_MAIN(TestEnumWords)
#include "tst_enumwords.moc"
