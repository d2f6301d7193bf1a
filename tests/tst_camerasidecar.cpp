// The camera's particulars kept beside an imported picture.
#include "formats/CameraSidecar.h"
#include "model/Failure.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Checks that a camera's particulars survive being written as JSON beside a picture and read back,
// and that damaged JSON is refused. One case goes through a real file with CameraSidecarPath,
// CameraSidecarJson and ReadCameraSidecar; others hand bytes straight to ParseCameraSidecar. The
// record built here feeds the round trip and, edited as JSON text, the damaged rows, so its values
// and the strings those rows search for must change together.
CameraParticulars Example()
{
    CameraParticulars particulars;
    particulars.source = QStringLiteral("Aufnahmen/IR_0042.jpg");
    particulars.frame = 3;
    particulars.frames = 12;
    particulars.model = QStringLiteral("FLIR E60");
    particulars.serial = QStringLiteral("63908521");
    // The quotation marks make the round trip cover escaping inside JSON strings.
    particulars.lens = QStringLiteral("FOL18 \"Weitwinkel\"");
    particulars.captured = QDateTime(QDate(2014, 3, 12), QTime(10, 15, 30, 125), Qt::OffsetFromUTC, 3600);
    particulars.recorded.emissivity = 0.95;
    particulars.recorded.reflected = 19.99;
    // The copy is then changed in the two values that corrected names, so a mix-up of used and
    // recorded shows in the comparison.
    particulars.used = particulars.recorded;
    particulars.used.emissivity = 0.8;
    particulars.used.reflected = 35;
    particulars.corrected = {QStringLiteral("emissivity"), QStringLiteral("reflected")};
    return particulars;
}

} // namespace

class TestCameraSidecar : public QObject
{
    Q_OBJECT

private slots:
    void pathBesideThePicture_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("sidecar");
        QTest::newRow("plain name") << "IR_0042.bmp" << "IR_0042.camera.json";
        QTest::newRow("in a folder") << "bilder/film_0001.bmp" << "bilder/film_0001.camera.json";
        // Only the last suffix gives way: the dots in the folder a.b and before Motor stay.
        QTest::newRow("dots in the name") << "/a.b/Halle 3.Motor.bmp" << "/a.b/Halle 3.Motor.camera.json";
    }
    void pathBesideThePicture()
    {
        QFETCH(QString, picture);
        QFETCH(QString, sidecar);
        QCOMPARE(CameraSidecarPath(picture), sidecar);
    }

    void readsBackWhatWasWritten()
    {
        QTemporaryDir folder;
        const QString picture = folder.filePath(QStringLiteral("IR_0042.bmp"));
        const CameraParticulars written = Example();
        QFile file(CameraSidecarPath(picture));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(CameraSidecarJson(written));
        // Closing flushes the buffered bytes, so the read below finds the complete file.
        file.close();

        const std::optional<CameraParticulars> read = ReadCameraSidecar(picture);
        QVERIFY(read.has_value());
        QVERIFY(*read == written);
        // QDateTime equality compares instants, so 10:15:30 at +1 hour equals 09:15:30 UTC; a lost
        // offset needs its own check.
        QCOMPARE(read->captured.offsetFromUtc(), 3600);
        QCOMPARE(read->used.emissivity, 0.8);
        QCOMPARE(read->recorded.emissivity, 0.95);
    }

    void withoutTimeOfCapture()
    {
        CameraParticulars written = Example();
        written.captured = QDateTime();
        const QByteArray json = CameraSidecarJson(written);
        QVERIFY(!json.contains("captured"));
        // An absent time is accepted and comes back as an invalid QDateTime, unlike a missing
        // parameter, which is refused.
        QVERIFY(!ParseCameraSidecar(json, QStringLiteral("x")).captured.isValid());
    }

    void pictureWithoutSidecar()
    {
        QTemporaryDir folder;
        QVERIFY(!ReadCameraSidecar(folder.filePath(QStringLiteral("motor.bmp"))).has_value());
    }

    void damagedSidecarIsRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        const QByteArray good = CameraSidecarJson(Example());
        // The explicit length keeps the two NUL bytes; without it the array would end after FFF.
        QTest::newRow("not JSON") << QByteArray("FFF\0\0", 5);
        QTest::newRow("an array") << QByteArray("[1, 2]");
        QTest::newRow("no format key") << QByteArray(good).replace("quendral-camera", "other");
        QTest::newRow("a parameter missing") << QByteArray(good).replace("\"humidity\"", "\"feuchte\"");
        // The match depends on the exact spacing and hits only the used value 0.8, as the recorded
        // one is 0.95. A replacement that finds nothing leaves good JSON, and the row then fails
        // as accepted.
        QTest::newRow("a parameter as text") << QByteArray(good).replace("\"emissivity\": 0.8", "\"emissivity\": \"0,8\"");
        // One past the 12 frames of the example; the closing quote in the pattern keeps "frames"
        // untouched.
        QTest::newRow("frame past the frames") << QByteArray(good).replace("\"frame\": 3", "\"frame\": 13");
        QTest::newRow("time that is none") << QByteArray(good).replace("2014-03-12", "2014-13-12");
    }
    void damagedSidecarIsRefused()
    {
        QFETCH(QByteArray, json);
        try {
            ParseCameraSidecar(json, QStringLiteral("bilder/IR_0042.camera.json"));
            // Reached only if parsing returns normally.
            QFAIL("accepted");
        } catch (const Failure &failure) {
            QCOMPARE(failure.message(), QStringLiteral("bilder/IR_0042.camera.json: keine lesbaren Angaben der Kamera"));
        }
    }
};

QTEST_GUILESS_MAIN(TestCameraSidecar)
#include "tst_camerasidecar.moc"
