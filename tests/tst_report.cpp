// Measurements in parts of a picture and the inspection report that shows them.
#include "analysis/MeasurementWords.h"
#include "analysis/Measuring.h"
#include "model/Failure.h"
#include "model/GreyKeys.h"
#include "support/ImageFiles.h"

#include <QtTest>
#include <cmath>

Q_DECLARE_METATYPE(Coverage)

namespace {

// 10 x 8 pixels, grey 10 * y + x, whose temperature is the grey level;
// grey 200 (pixel 0,7 holds it) has none.
QImage RampPicture()
{
    QImage image = GreyPicture(10, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixel(x, y, uint(10 * y + x));
    image.setPixel(0, 7, 200);
    return image;
}

TableTexts RampTable()
{
    TableTexts texts = DefaultTableTexts();
    for (int grey = 0; grey < 80; ++grey)
        texts[size_t(grey)] = QStringLiteral("%1,0 °C").arg(grey);
    return texts;
}

Measurement Parsed(MeasurementKind kind, const QString &text)
{
    const std::optional<Measurement> m = ParseMeasurementOption(kind, text);
    return m ? *m : Measurement{};
}

QString Describe(const Measurement &m)
{
    return QStringLiteral("%1 %2 %3").arg(KindWord(m.kind), m.name.isEmpty() ? QStringLiteral("-") : m.name,
                                          PlaceText(m));
}

QString Describe(const QList<Measurement> &measurements)
{
    QStringList lines;
    for (const Measurement &m : measurements)
        lines << Describe(m);
    return lines.join(u'\n');
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void measurementOption_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parsed");   // empty: refused
        const int spot = int(MeasurementKind::Spot), box = int(MeasurementKind::Box),
                  line = int(MeasurementKind::Line), delta = int(MeasurementKind::Delta);
        QTest::newRow("spot, a pixel") << spot << "40,20" << "spot - 40, 20";
        QTest::newRow("spot, a disc, named") << spot << "Lager=40,20,3" << "spot Lager 40, 20, r 3";
        QTest::newRow("spot, spaces, umlaut") << spot << "Gehäuse_2 = 40, 20" << "spot Gehäuse_2 40, 20";
        QTest::newRow("spot, outside the picture") << spot << "-5,-1000000000" << "spot - -5, -1000000000";
        QTest::newRow("spot, negative radius") << spot << "40,20,-1" << "";
        QTest::newRow("spot, beyond the limit") << spot << "1000000001,0" << "";
        QTest::newRow("spot, a fraction") << spot << "40.5,20" << "";
        QTest::newRow("spot, four numbers") << spot << "1,2,3,4" << "";
        QTest::newRow("box") << box << "Motor=10,10,50,30" << "box Motor 10, 10, 50 × 30";
        QTest::newRow("box, no width") << box << "10,10,0,30" << "";
        QTest::newRow("box, three numbers") << box << "10,10,30" << "";
        QTest::newRow("line") << line << "0,60,159,60" << "line - 0, 60 → 159, 60";
        QTest::newRow("line, a point") << line << "L=3,3,3,3" << "line L 3, 3 → 3, 3";
        QTest::newRow("delta") << delta << "DT=Motor-S1" << "delta DT Motor − S1";
        QTest::newRow("delta, unnamed") << delta << "B1 - S1" << "delta - B1 − S1";
        QTest::newRow("delta, one name") << delta << "Motor" << "";
        QTest::newRow("delta, three names") << delta << "A-B-C" << "";
        QTest::newRow("name with a comma") << spot << "a,b=1,2" << "";
        QTest::newRow("empty name") << spot << "=1,2" << "";
    }
    void measurementOption()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, parsed);
        const std::optional<Measurement> m = ParseMeasurementOption(MeasurementKind(kind), text);
        QCOMPARE(m ? Describe(*m) : QString(), parsed);
    }

    void measurementFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parsed");   // the completed list, or the failure
        QTest::newRow("each kind, comments, blank lines")
            << "# Motor series\n\nspot S1 40,20\nbox Motor 10,10,50,30   # the housing\r\nline 0,60,159,60\n"
               "  spot 5,5,2\ndelta D1 Motor-S1\n"
            << "spot S1 40, 20\nbox Motor 10, 10, 50 × 30\nline L1 0, 60 → 159, 60\nspot S2 5, 5, r 2\n"
               "delta D1 Motor − S1";
        QTest::newRow("empty") << "# nothing yet\n" << "";
        QTest::newRow("unknown kind") << "spot 1,1\nellipse E 1,1,2,2\n"
                                      << "Zeile 2: \"ellipse\" ist keine Messung (spot, box, line oder delta)";
        QTest::newRow("malformed numbers") << "box B 1,1,2\n"
                                           << "Zeile 1: box braucht [NAME] X,Y,W,H, nicht \"B 1,1,2\"";
        QTest::newRow("words past the numbers") << "\n\nspot S1 1,1 extra\n"
                                                << "Zeile 3: spot braucht [NAME] X,Y[,R], nicht \"S1 1,1 extra\"";
        QTest::newRow("no numbers") << "line L1\n" << "Zeile 1: line braucht [NAME] X1,Y1,X2,Y2, nicht \"L1\"";
        QTest::newRow("a name twice") << "spot A 1,1\nbox A 0,0,2,2\n" << "Der Name A ist mehrfach vergeben";
        QTest::newRow("a default name taken") << "spot S2 1,1\nspot 2,2\n" << "Der Name S2 ist mehrfach vergeben";
        QTest::newRow("delta of an unknown name")
            << "spot 1,1\ndelta S1-Motor\n"
            << "Die Differenz D1 nennt Motor, aber keinen Punkt, kein Rechteck und keine Linie dieses Namens";
        QTest::newRow("delta of a delta")
            << "spot 1,1\nspot 2,2\ndelta S1-S2\ndelta D2 D1-S1\n"
            << "Die Differenz D2 nennt D1, aber keinen Punkt, kein Rechteck und keine Linie dieses Namens";
    }
    void measurementFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, parsed);
        QString result;
        try {
            result = Describe(CompleteMeasurements(ParseMeasurementFile(text)));
        } catch (const Failure &failure) {
            result = failure.message();
        }
        QCOMPARE(result, parsed);
    }

    // Default names count each kind on its own, named ones included.
    void defaultNames()
    {
        const QList<Measurement> completed = CompleteMeasurements(
            {Parsed(MeasurementKind::Spot, QStringLiteral("Heiß=1,1")), Parsed(MeasurementKind::Box, QStringLiteral("0,0,1,1")),
             Parsed(MeasurementKind::Spot, QStringLiteral("2,2")), Parsed(MeasurementKind::Line, QStringLiteral("0,0,1,1")),
             Parsed(MeasurementKind::Delta, QStringLiteral("Heiß-S2"))});
        QStringList names;
        for (const Measurement &m : completed)
            names << m.name;
        QCOMPARE(names, (QStringList{"Heiß", "B1", "S2", "L1", "D1"}));
    }

    void coverage_data()
    {
        QTest::addColumn<QString>("measurement");   // as in a measurement file
        QTest::addColumn<Coverage>("coverage");
        QTest::addColumn<qint64>("pixels");
        QTest::newRow("spot inside") << "spot 5,4,2" << Coverage::Inside << qint64(13);
        QTest::newRow("spot touching the edges") << "spot 2,2,2" << Coverage::Inside << qint64(13);
        QTest::newRow("spot in a corner") << "spot 0,0,1" << Coverage::Clipped << qint64(3);
        QTest::newRow("spot past the right edge") << "spot 10,4,1" << Coverage::Clipped << qint64(1);
        QTest::newRow("spot outside") << "spot 11,4,1" << Coverage::Outside << qint64(0);
        QTest::newRow("spot far outside, huge radius")
            << "spot 1000000000,0,999999989" << Coverage::Outside << qint64(0);
        QTest::newRow("spot covering everything") << "spot 5,4,1000" << Coverage::Clipped << qint64(80);
        QTest::newRow("box inside") << "box 1,1,3,2" << Coverage::Inside << qint64(6);
        QTest::newRow("box, the whole picture") << "box 0,0,10,8" << Coverage::Inside << qint64(80);
        QTest::newRow("box over the top left corner") << "box -2,-2,4,3" << Coverage::Clipped << qint64(2);
        QTest::newRow("box beyond the int range")
            << "box 8,6,1000000000,1000000000" << Coverage::Clipped << qint64(4);
        QTest::newRow("box outside") << "box 10,0,5,5" << Coverage::Outside << qint64(0);
        QTest::newRow("line inside") << "line 0,0,9,7" << Coverage::Inside << qint64(10);
        QTest::newRow("line leaving the picture") << "line 5,2,20,2" << Coverage::Clipped << qint64(5);
        QTest::newRow("line crossing from far away")
            << "line -1000000000,3,1000000000,3" << Coverage::Clipped << qint64(10);
        QTest::newRow("steep line crossing") << "line 4,-100,4,100" << Coverage::Clipped << qint64(8);
        QTest::newRow("line passing by") << "line -5,0,0,-5" << Coverage::Outside << qint64(0);
        QTest::newRow("line of one pixel") << "line 3,3,3,3" << Coverage::Inside << qint64(1);
    }
    void coverage()
    {
        QFETCH(QString, measurement);
        QFETCH(Coverage, coverage);
        QFETCH(qint64, pixels);
        const QImage picture = RampPicture();
        const TemperatureScale scale(RampTable());
        const QList<MeasurementResult> found =
            TakeMeasurements(GreyKeys(picture), CompleteMeasurements(ParseMeasurementFile(measurement)), scale);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].coverage, coverage);
        QCOMPARE(found[0].statistics.pixels, pixels);
        QCOMPARE(found[0].value.has_value(), pixels > 0);
    }

    // The figures of each kind on a picture whose temperature is 10 y + x.
    void measuredFigures()
    {
        const QImage picture = RampPicture();
        const TemperatureScale scale(RampTable());
        const QList<Measurement> measurements = CompleteMeasurements(ParseMeasurementFile(QStringLiteral(
            "spot 3,2\nspot 3,2,1\nbox 1,1,3,2\nline 0,0,4,2\nspot 0,7\ndelta B1-S1\ndelta D S3-S1\nbox 5,5,30,30\n")));
        const QList<MeasurementResult> found = TakeMeasurements(GreyKeys(picture), measurements, scale);

        QCOMPARE(*found[0].value, 23.0);
        // The disc of radius 1: 13, 22, 23, 24, 33.
        QCOMPARE(found[1].statistics.pixels, 5);
        QCOMPARE(*found[1].value, 23.0);
        QCOMPARE(found[1].statistics.lowest, 13.0);
        QCOMPARE(found[1].statistics.hottest, QPoint(3, 3));
        // A box's value is its highest; where its hottest and coldest lie.
        QCOMPARE(*found[2].value, 23.0);
        QCOMPARE(found[2].statistics.lowest, 11.0);
        QCOMPARE(found[2].statistics.mean, 17.0);
        QCOMPARE(found[2].statistics.hottest, QPoint(3, 2));
        QCOMPARE(found[2].statistics.coldest, QPoint(1, 1));
        // The line's pixels in order from its first end, a half step
        // rounded away from it.
        const std::vector<ProfileSample> &profile = found[3].profile;
        QList<QPoint> pixels;
        QList<double> distances, temperatures;
        for (const ProfileSample &sample : profile) {
            pixels << sample.pixel;
            distances << sample.distance;
            temperatures << sample.temperature;
        }
        QCOMPARE(pixels, (QList<QPoint>{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
        QCOMPARE(distances, (QList<double>{0, std::sqrt(2.0), std::sqrt(5.0), std::sqrt(13.0), std::sqrt(20.0)}));
        QCOMPARE(temperatures, (QList<double>{0, 11, 12, 23, 24}));
        QCOMPARE(*found[3].value, 24.0);
        // A spot on a pixel without a temperature has no value.
        QCOMPARE(found[4].statistics.pixels, 1);
        QCOMPARE(found[4].statistics.withTemperature, 0);
        QVERIFY(!found[4].value);
        QCOMPARE(*found[5].value, 0.0);
        QVERIFY(!found[6].value);   // from a spot without a value
        // Clipped to the 5 x 3 pixels inside, pixel 0,7 among none of them.
        QCOMPARE(found[7].coverage, Coverage::Clipped);
        QCOMPARE(found[7].statistics.withTemperature, 15);
        QCOMPARE(*found[7].value, 79.0);
    }

    // Of two grey levels with the same temperature, the hottest pixel of a
    // line is the one it reaches first, of a box the first in reading order.
    void hottestAlongTheLine()
    {
        QImage picture = GreyPicture(4, 1);
        picture.setPixel(0, 0, 5);
        picture.setPixel(3, 0, 6);
        TableTexts texts = DefaultTableTexts();
        texts[0] = QStringLiteral("1");
        texts[5] = QStringLiteral("20");
        texts[6] = QStringLiteral("20,0");
        const QList<MeasurementResult> found =
            TakeMeasurements(GreyKeys(picture), CompleteMeasurements(ParseMeasurementFile(QStringLiteral(
                                                    "line 3,0,0,0\nbox 0,0,4,1\nline 0,0,3,0\n"))),
                             TemperatureScale(texts));
        QCOMPARE(found[0].statistics.hottest, QPoint(3, 0));
        QCOMPARE(found[0].statistics.coldest, QPoint(2, 0));
        QCOMPARE(found[1].statistics.hottest, QPoint(0, 0));
        QCOMPARE(found[2].statistics.hottest, QPoint(0, 0));
        QCOMPARE(found[2].statistics.coldest, QPoint(1, 0));
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
