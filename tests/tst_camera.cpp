// Files the cameras write: radiometric JPEGs, FFF frames and sequences, and
// headerless raw files, read with the camera's own parameters.
#include "fffwriter/FffWriter.h"
#include "formats/CameraReader.h"
#include "formats/CameraSidecar.h"
#include "formats/MatrixReader.h"
#include "formats/PlanckModel.h"
#include "model/Failure.h"
#include "support/MaskFiles.h"
#include "support/TestFolder.h"
#include "support/ToolRun.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>
#include <cmath>

namespace {

// The macro has to expand to a string literal, since it is joined to the neighbouring literal at
// compile time inside QStringLiteral. The pictures are read in place, outside a test's own folder,
// so a test may check that its folder stayed empty.
QString Fixture(const QString &name)
{
    return QStringLiteral(QUENDRAL_SOURCE_DIR "/tests/data/camera/") + name;
}

// The floats of a .npy file the tool wrote (little-endian float32).
QList<float> NpyFloats(const QByteArray &bytes)
{
    // In the .npy layout read here the length of the text header is a 16-bit little-endian number
    // at byte 8, and the values start right behind that header. With a length of 118 they start at
    // byte 10 + 118 = 128. Nothing checks the magic bytes or the type, so callers first make sure
    // that the tool ended with exit code 0.
    const int header = qFromLittleEndian<quint16>(bytes.constData() + 8);
    QList<float> values;
    // An incomplete value at the end is dropped, not read past the end. The missing value then
    // shows in the tests that compare the number of values.
    for (qsizetype at = 10 + header; at + 4 <= bytes.size(); at += 4) {
        float value;
        // The copy avoids a float read at an unaligned address. It takes the bytes in the
        // machine's own order, so the values are right on a little-endian host.
        std::memcpy(&value, bytes.constData() + at, 4);
        values << value;
    }
    return values;
}

// The row is chosen first, then the column, while the arguments come as x, y. There is no range
// check here, so callers keep x and y within width and height.
double Pixel(const TemperatureMatrix &matrix, int x, int y)
{
    return matrix.row(y)[x];
}

// The lowest and highest temperature of a matrix.
std::pair<double, double> Span(const TemperatureMatrix &matrix)
{
    // The infinities let the first real temperature replace both. The running value stands first
    // in std::min and std::max on purpose: a comparison with NaN is false and the first argument
    // is returned, so pixels without a temperature are skipped. With the arguments exchanged, one
    // NaN could replace the result. An empty matrix gives {INFINITY, -INFINITY}.
    double low = INFINITY, high = -INFINITY;
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x) {
            low = std::min(low, Pixel(matrix, x, y));
            high = std::max(high, Pixel(matrix, x, y));
        }
    return {low, high};
}

// Builds the small frame that the synthetic tests share. Width and height differ, so exchanged
// axes cannot go unnoticed. The two order flags are independent of each other, and fields not set
// here keep the defaults of SyntheticFrame, from which Recorded() and Stored() later work out what
// to expect. A test that changes a field must do so before it calls FffBlock().
SyntheticFrame Frame(SyntheticFrame::Image image, bool bigEndian, bool swapped)
{
    SyntheticFrame frame;
    frame.width = 7;
    frame.height = 5;
    frame.raw = RawRamp(frame.width, frame.height);
    frame.image = image;
    frame.bigEndian = bigEndian;
    frame.recordsSwapped = swapped;
    return frame;
}

// The parameters the camera stored, in the units of CameraParameters.
CameraParameters Recorded(const SyntheticFrame &frame)
{
    // The values are widened to double before 273.15 is subtracted, so the difference is not
    // rounded to float again. The tests compare the result as a whole with what the reader
    // reports, so the arithmetic here has to give the same numbers as the reader's.
    CameraParameters p;
    p.emissivity = frame.emissivity;
    p.distance = frame.distance;
    p.reflected = double(frame.reflectedKelvin) - 273.15;
    p.atmosphere = double(frame.atmosphereKelvin) - 273.15;
    p.windowTemperature = double(frame.windowKelvin) - 273.15;
    p.window = frame.windowTransmission;
    // The frame holds humidity as a fraction and the parameters hold percent: 0.5 becomes 50. This
    // helper does not fit a frame whose humidity is already stored as percent, because 65 would
    // become 6500.
    p.humidity = double(frame.humidity) * 100;
    return p;
}

// The constants as the file holds them: floats, O an integer.
PlanckConstants Stored(const PlanckConstants &c)
{
    // The expected temperatures must start from the rounded constants that a reader can get back,
    // not from the exact doubles, or they would differ in the last digits. The cast to qint32 cuts
    // off any fraction of O. The values are matched by position, so their order must follow the
    // members of PlanckConstants.
    return {float(c.r1),     float(c.r2),     float(c.b),     float(c.f),     double(qint32(c.o)),
            float(c.alpha1), float(c.alpha2), float(c.beta1), float(c.beta2), float(c.x)};
}

QStringList FilesIn(const TestFolder &folder)
{
    return folder.files();
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, and
// QFETCH finds a column by its name and type, so the two slots must be changed together. Some
// tests call CameraReader directly, others run the tool in a temporary folder and read back what
// it wrote. Expected values are either fixed numbers for the shared pictures or are worked out
// from the SyntheticFrame that was written.
class CameraTest : public QObject
{
    Q_OBJECT

private slots:
    // The shared pictures give the reference temperatures to 0.001 K, with
    // their own parameters and with emissivity and reflected temperature set.
    void referenceTemperatures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<double>>("pixels"); // x, y, °C, three times
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("corrected"); // the middle pixel at 0.80 and 35 °C
        QTest::newRow("b60") << "b60-aqua-tower.jpg"
                             << QList<double>{0, 0, -68.7984, 90, 90, -9.6711, 179, 179, -4.9491} << -71.3522 << 3.6736
                             << -25.5304;
        QTest::newRow("e60") << "e60-moving-car.jpg" << QList<double>{0, 0, -9.7930, 160, 120, 6.7685, 319, 239, 3.6704}
                             << -10.2454 << 14.9638 << -0.8207;
        QTest::newRow("i7, PNG") << "i7-four-ducks.jpg"
                                 << QList<double>{0, 0, 13.7888, 60, 60, 14.4945, 119, 119, 9.1176} << 7.2479 << 23.2276
                                 << 8.9997;
        QTest::newRow("InfraCAM, 2 m") << "infracam-200deg-neutral.jpg"
                                       << QList<double>{0, 0, 34.7015, 60, 60, 53.8938, 119, 119, 32.4062} << 31.6549
                                       << 87.2277 << 56.7759;
        QTest::newRow("InfraCAM, load") << "infracam-linear-load.jpg"
                                        << QList<double>{0, 0, 32.8947, 60, 60, 55.4857, 119, 119, 31.6694} << 30.0051
                                        << 89.1070 << 58.6452;
    }
    void referenceTemperatures()
    {
        QFETCH(QString, name);
        QFETCH(QList<double>, pixels);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(double, corrected);
        constexpr double kTolerance = 0.001;
        // With empty corrections the reader works with the parameters stored in the picture.
        CameraReader reader(Fixture(name), CameraCorrections());
        QCOMPARE(reader.frameCount(), 1);
        const TemperatureMatrix matrix = reader.frame(0);
        // The list is walked in steps of three: column, row, expected temperature. The comparison
        // is written as "at most the tolerance", so a pixel that came out as NaN fails too.
        for (qsizetype i = 0; i < pixels.size(); i += 3)
            QVERIFY2(std::abs(Pixel(matrix, int(pixels[i]), int(pixels[i + 1])) - pixels[i + 2]) <= kTolerance,
                     qPrintable(QStringLiteral("(%1, %2): %3")
                                    .arg(pixels[i])
                                    .arg(pixels[i + 1])
                                    .arg(Pixel(matrix, int(pixels[i]), int(pixels[i + 1])))));
        // Three pixels alone would miss damage elsewhere. The lowest and highest values take the
        // whole picture into account, so a stray value outside the expected range shows here.
        const auto [low, high] = Span(matrix);
        QVERIFY2(std::abs(low - lowest) <= kTolerance, qPrintable(QString::number(low)));
        QVERIFY2(std::abs(high - highest) <= kTolerance, qPrintable(QString::number(high)));

        CameraCorrections corrections;
        corrections.values.emissivity = 0.80;
        corrections.values.reflected = 35;
        // The keys say which of the values replace those of the camera. The distance is not
        // listed, so it has to stay as recorded, whatever corrections.values holds for it.
        corrections.keys = QStringList{QStringLiteral("emissivity"), QStringLiteral("reflected")};
        CameraReader correctedReader(Fixture(name), corrections);
        // Entries 3 and 4 are the column and row of the second of the three points, so the order
        // of the points in the data rows matters: the corrected temperature belongs to that middle
        // point.
        const double middle = Pixel(correctedReader.frame(0), int(pixels[3]), int(pixels[4]));
        QVERIFY2(std::abs(middle - corrected) <= kTolerance, qPrintable(QString::number(middle)));
        const CameraParticulars particulars = correctedReader.particulars(0);
        QCOMPARE(particulars.used.emissivity, 0.80);
        QCOMPARE(particulars.used.reflected, 35.0);
        QCOMPARE(particulars.used.distance, particulars.recorded.distance);
        QCOMPARE(particulars.corrected, corrections.keys);
    }

    // export of a camera's file writes those temperatures; with the
    // corrections on the command line (a German decimal comma), the second.
    void exportWritesTheCameraTemperatures()
    {
        // RunTool gets this folder as its second argument, and the relative output names given to
        // the tool are looked up in it afterwards.
        TestFolder folder;
        const QString jpeg = Fixture(QStringLiteral("b60-aqua-tower.jpg"));
        ToolRun run =
            RunTool({QStringLiteral("export"), jpeg, QStringLiteral("-o"), QStringLiteral("t.csv")}, folder.folder());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> rows = ReadBytes(folder.path(QStringLiteral("t.csv"))).split('\n');
        QCOMPARE(rows.size(), 181); // and the last line's end
        QCOMPARE(rows[0].split(',').size(), 180);
        QVERIFY(std::abs(rows[90].split(',')[90].toDouble() - -9.6711) <= 0.001);
        QVERIFY(std::abs(rows[0].split(',')[0].toDouble() - -68.7984) <= 0.001);

        run = RunTool({QStringLiteral("export"), jpeg, QStringLiteral("-o"), QStringLiteral("e.npy"),
                       QStringLiteral("--emissivity"), QStringLiteral("0,80"), QStringLiteral("--reflected"),
                       QStringLiteral("35")},
                      folder.folder());
        QCOMPARE(run.exitCode, 0);
        const QList<float> values = NpyFloats(ReadBytes(folder.path(QStringLiteral("e.npy"))));
        QCOMPARE(values.size(), 180 * 180);
        // The values lie row after row, so the pixel at (90, 90) of the 180 pixel wide picture has
        // the index 90 * 180 + 90 = 16290. The number is the corrected temperature of the b60 row,
        // which shows that "0,80" was read as 0.80.
        QVERIFY(std::abs(values[90 * 180 + 90] - -25.5304) <= 0.001);

        // A false-colour picture: the camera's pixels and the colour bar beside them.
        run = RunTool({QStringLiteral("export"), jpeg, QStringLiteral("-o"), QStringLiteral("f.png"),
                       QStringLiteral("--region"), QStringLiteral("10,20,100,50")},
                      folder.folder());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QImage picture(folder.path(QStringLiteral("f.png")));
        // The region is 100 pixels wide and 50 high, and the colour bar has to make the picture
        // wider than that. An image that could not be loaded has size 0 and fails here. The two
        // pixels compared last are opposite corners of the region, so an area filled with one
        // colour does not pass.
        QVERIFY(picture.height() >= 50);
        QVERIFY(picture.width() > 100);
        QVERIFY(picture.pixel(0, 0) != picture.pixel(99, 49));
    }

    // import makes picture and table whose every pixel lies within the
    // error it prints.
    void importWithinThePrintedError_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"b60-aqua-tower.jpg", "e60-moving-car.jpg", "i7-four-ducks.jpg",
                                 "infracam-200deg-neutral.jpg", "infracam-linear-load.jpg"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void importWithinThePrintedError()
    {
        QFETCH(QString, name);
        TestFolder folder;
        const QString jpeg = Fixture(name);
        // This first export skips the palette picture and serves as the yardstick. The import
        // below must go through picture and table, and its way back is compared with these values.
        ToolRun run = RunTool({QStringLiteral("export"), jpeg, QStringLiteral("-o"), QStringLiteral("exact.npy")},
                              folder.folder());
        QCOMPARE(run.exitCode, 0);
        run = RunTool({QStringLiteral("import"), jpeg, QStringLiteral("-o"), QStringLiteral("auto.bmp"),
                       QStringLiteral("--mask"), QStringLiteral("auto.tm")},
                      folder.folder());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QRegularExpressionMatch printed =
            QRegularExpression(QStringLiteral("größter Fehler: ([0-9,]+) °C ")).match(run.out);
        QVERIFY2(printed.hasMatch(), qPrintable(run.out));
        // And what a float adds to the entries' decimals.
        const double bound = printed.captured(1).replace(u',', u'.').toDouble() + 1e-5;
        run = RunTool({QStringLiteral("export"), QStringLiteral("auto.bmp"), QStringLiteral("--mask"),
                       QStringLiteral("auto.tm"), QStringLiteral("-o"), QStringLiteral("back.npy")},
                      folder.folder());
        QCOMPARE(run.exitCode, 0);
        const QList<float> exact = NpyFloats(ReadBytes(folder.path(QStringLiteral("exact.npy"))));
        const QList<float> back = NpyFloats(ReadBytes(folder.path(QStringLiteral("back.npy"))));
        // Equal sizes are required before the loop, which uses one index for both lists.
        QCOMPARE(back.size(), exact.size());
        for (qsizetype i = 0; i < exact.size(); ++i)
            QVERIFY2(std::abs(back[i] - exact[i]) <= bound,
                     qPrintable(QStringLiteral("pixel %1: %2 against %3").arg(i).arg(back[i]).arg(exact[i])));
    }

    // import keeps the particulars beside the picture, and stats hands them on.
    void importKeepsTheParticulars()
    {
        TestFolder folder;
        const QString jpeg = Fixture(QStringLiteral("e60-moving-car.jpg"));
        // One correction is given on purpose: the checks below can then tell the recorded
        // parameters, which keep the camera's values, from the list of corrected ones, which names
        // just the distance.
        ToolRun run = RunTool({QStringLiteral("import"), jpeg, QStringLiteral("-o"), QStringLiteral("auto.bmp"),
                               QStringLiteral("--mask"), QStringLiteral("auto.tm"), QStringLiteral("--distance"),
                               QStringLiteral("1")},
                              folder.folder());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const std::optional<CameraParticulars> particulars = ReadCameraSidecar(folder.path(QStringLiteral("auto.bmp")));
        QVERIFY(particulars);
        QCOMPARE(particulars->model, QStringLiteral("FLIR E60"));
        QCOMPARE(particulars->serial, QStringLiteral("49000588"));
        QCOMPARE(particulars->lens, QStringLiteral("FOL18"));
        QCOMPARE(particulars->source, jpeg);
        // Both times are compared in UTC, down to the millisecond, so the result does not depend
        // on the time zone of the machine or of the camera.
        QCOMPARE(particulars->captured.toUTC(), QDateTime(QDate(2013, 3, 6), QTime(22, 23, 19, 796), QTimeZone::utc()));
        // The camera stores a float, and 0.95f widened to double is about 0.949999988. QCOMPARE
        // allows doubles to differ by roughly one part in 10^12, so a plain 0.95 would not match.
        QCOMPARE(particulars->recorded.emissivity, double(0.95f));
        QCOMPARE(particulars->corrected, QStringList{QStringLiteral("distance")});

        run = RunTool({QStringLiteral("stats"), QStringLiteral("auto.bmp"), QStringLiteral("--mask"),
                       QStringLiteral("auto.tm"), QStringLiteral("--format"), QStringLiteral("json")},
                      folder.folder());
        QCOMPARE(run.exitCode, 0);
        // A missing key gives an empty object in Qt's JSON classes, not an error, so a change in
        // the structure shows as a failed comparison below. The name "camera" occurs twice:
        // outside for all particulars of the picture, inside for the device itself.
        const QJsonObject camera = QJsonDocument::fromJson(run.out.toUtf8())
                                       .array()
                                       .at(0)
                                       .toObject()
                                       .value(QStringLiteral("camera"))
                                       .toObject();
        QCOMPARE(camera.value(QStringLiteral("camera")).toObject().value(QStringLiteral("model")).toString(),
                 QStringLiteral("FLIR E60"));
        QCOMPARE(camera.value(QStringLiteral("parameters")).toObject().value(QStringLiteral("emissivity")).toDouble(),
                 double(0.95f));

        // A matrix imported over the picture would leave the old picture's
        // particulars to be taken for its own: refused, nothing replaced,
        // until the particulars are gone.
        WriteBytes(folder.path(QStringLiteral("m.csv")), "1,2\n3,4\n");
        // The bytes are kept so that the refused import can be shown to have left the old picture
        // unchanged.
        const QByteArray picture = ReadBytes(folder.path(QStringLiteral("auto.bmp")));
        // The same command is run twice. Even --force does not get it past the particulars of the
        // old picture, but once they are removed it may replace the picture and the table, which
        // still exist.
        const QStringList overPicture{QStringLiteral("import"), QStringLiteral("m.csv"), QStringLiteral("-o"),
                                      QStringLiteral("auto.bmp"), QStringLiteral("--mask"), QStringLiteral("auto.tm"),
                                      QStringLiteral("--force")};
        run = RunTool(overPicture, folder.folder());
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(QStringLiteral("auto.camera.json: Die Angaben der Kamera zum alten Bild")),
                 qPrintable(run.err));
        QCOMPARE(ReadBytes(folder.path(QStringLiteral("auto.bmp"))), picture);
        QVERIFY(ReadCameraSidecar(folder.path(QStringLiteral("auto.bmp"))));
        QVERIFY(QFile::remove(CameraSidecarPath(folder.path(QStringLiteral("auto.bmp")))));
        run = RunTool(overPicture, folder.folder());
        QCOMPARE(run.exitCode, 0);
        // The values of a CSV file come without particulars of a camera, so the import must not
        // have written a new sidecar.
        QVERIFY(!ReadCameraSidecar(folder.path(QStringLiteral("auto.bmp"))));
    }

    // Synthetic frames in both byte orders, records in the block's order or
    // the other, the raw image raw, as PNG (bytes swapped), as TIFF or JPEG-LS
    // compressed (.csq); as a bare FFF block and inside a JPEG in several
    // chunks.
    void syntheticFrames_data()
    {
        // The encoding is passed as an int and cast back in the test. Four encodings, two byte
        // orders, two record orders and two containers give 4 * 2 * 2 * 2 = 32 rows, each with a
        // name of its own, so a failure points to one combination.
        QTest::addColumn<int>("image");
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<bool>("inJpeg");
        const std::pair<const char *, SyntheticFrame::Image> images[] = {{"raw", SyntheticFrame::Image::Raw},
                                                                         {"png", SyntheticFrame::Image::Png},
                                                                         {"tiff", SyntheticFrame::Image::Tiff},
                                                                         {"jpeg-ls", SyntheticFrame::Image::JpegLs}};
        for (const auto &[name, image] : images)
            for (const bool big : {false, true})
                for (const bool swapped : {false, true})
                    for (const bool jpeg : {false, true})
                        QTest::addRow("%s, %s%s%s", name, big ? "big-endian" : "little-endian",
                                      swapped ? ", records swapped" : "", jpeg ? ", in a JPEG" : "")
                            << int(image) << big << swapped << jpeg;
    }
    void syntheticFrames()
    {
        QFETCH(int, image);
        QFETCH(bool, bigEndian);
        QFETCH(bool, swapped);
        QFETCH(bool, inJpeg);
        TestFolder folder;
        SyntheticFrame frame = Frame(SyntheticFrame::Image(image), bigEndian, swapped);
        // The stored offset has the opposite sign to Qt's: -60 minutes must come back as an offset
        // of 3600 seconds from UTC. It is set before FffBlock() writes the frame, otherwise the
        // block would not contain it.
        frame.zoneMinutes = -60;
        const QByteArray block = FffBlock(frame);
        const QString path = folder.path(inJpeg ? QStringLiteral("IR_0001.jpg") : QStringLiteral("IR_0001.fff"));
        // The value 300 makes RadiometricJpeg() spread the block over several chunks, so the
        // reader has to join them again before it can read the records.
        WriteBytes(path, inJpeg ? RadiometricJpeg(block, 300) : block);

        QVERIFY(IsCameraFile(path));
        CameraReader reader(path, CameraCorrections());
        QCOMPARE(reader.frameCount(), 1);
        const FffFrameInfo &info = reader.frameInfo(0);
        QCOMPARE(info.width, frame.width);
        QCOMPARE(info.height, frame.height);
        const TemperatureMatrix matrix = reader.frame(0);
        QCOMPARE(matrix.width(), frame.width);
        QCOMPARE(matrix.height(), frame.height);
        // The expected temperatures come from the data handed to the writer, not from anything the
        // reader returned. An error in the byte order, the sample decoding or a parameter
        // therefore shows as a difference. The formula itself is checked against fixed numbers in
        // referenceTemperatures().
        const RawToTemperature model(Stored(frame.constants), Recorded(frame));
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                // The raw samples lie row after row: the pixel at (2, 1) of a frame 7 wide is
                // sample 1 * 7 + 2 = 9.
                const double expected = model.celsius(frame.raw[size_t(y * frame.width + x)]);
                // The expected value passes through float as well, because the temperatures come
                // back with that precision. Without this step, the rounding alone would make the
                // comparison fail.
                QCOMPARE(Pixel(matrix, x, y), double(float(expected)));
            }
        // Neighbouring raw values differ, so a swapped or shifted sample shows.
        QVERIFY(Pixel(matrix, 0, 0) < Pixel(matrix, frame.width - 1, frame.height - 1) - 1);

        const CameraParticulars particulars = reader.particulars(0);
        QCOMPARE(particulars.model, QStringLiteral("Testkamera"));
        QCOMPARE(particulars.serial, QStringLiteral("12345"));
        QCOMPARE(particulars.lens, QStringLiteral("FOL7"));
        QCOMPARE(particulars.recorded, Recorded(frame));
        QCOMPARE(particulars.captured.toMSecsSinceEpoch(), frame.unixSeconds * 1000 + frame.milliseconds);
        QCOMPARE(particulars.captured.offsetFromUtc(), 3600);
        QCOMPARE(particulars.source, path);
    }

    // The camera's files are a row of the input formats: chosen by their
    // first bytes under any name, from a file or from bytes in memory, and
    // read with the corrections of the command line.
    void readByTheFormatTable_data()
    {
        QTest::addColumn<bool>("inJpeg");
        QTest::addColumn<bool>("fromFile");
        for (const bool jpeg : {false, true})
            for (const bool file : {false, true})
                QTest::addRow("%s, %s", jpeg ? "JPEG" : "FFF", file ? "file" : "buffer") << jpeg << file;
    }
    void readByTheFormatTable()
    {
        QFETCH(bool, inJpeg);
        QFETCH(bool, fromFile);
        TestFolder folder;
        const SyntheticFrame frame = Frame(SyntheticFrame::Image::Raw, false, false);
        const QByteArray block = FffBlock(frame);
        QByteArray bytes = inJpeg ? RadiometricJpeg(block, 300) : block;
        // The name suggests a table of text on purpose. Were the reader chosen by the ending, this
        // file would be taken for a CSV file.
        const QString path = folder.path(QStringLiteral("messung.csv"));
        WriteBytes(path, bytes);
        CameraCorrections corrections;
        corrections.values.emissivity = 0.8;
        corrections.keys << QStringLiteral("emissivity");

        // QBuffer keeps a pointer to the byte array and makes no copy, so bytes must live at least
        // as long as the buffer and stay unchanged while the reader uses it.
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // For bytes in memory the path serves as the name of the source, and the particulars are
        // expected to give it in both cases. The default ValueTransform leaves the temperatures as
        // the camera model gives them, which the comparison at the end relies on.
        const std::unique_ptr<MatrixReader> reader = fromFile ? OpenMatrixFile(path, ValueTransform(), corrections)
                                                              : OpenMatrixDevice(buffer, path, ValueTransform(), corrections);
        // The cast gives null for a reader of another type, so this is the proof that the camera's
        // format was recognised. It also gives access to the particulars, which are asked of
        // CameraReader here and not of the general reader.
        const auto *camera = dynamic_cast<const CameraReader *>(reader.get());
        QVERIFY(camera);
        QCOMPARE(camera->particulars(0).source, path);
        QCOMPARE(camera->particulars(0).used.emissivity, 0.8);
        const TemperatureMatrix matrix = reader->frame(0);
        // The expected parameters are the recorded ones with the emissivity alone replaced,
        // matching the single key in the corrections.
        CameraParameters used = Recorded(frame);
        used.emissivity = 0.8;
        const RawToTemperature model(Stored(frame.constants), used);
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                QCOMPARE(Pixel(matrix, x, y), double(float(model.celsius(frame.raw[size_t(y * frame.width + x)]))));
    }

    // A humidity stored as percent (above 2) is taken as it is.
    void humidityInPercent()
    {
        TestFolder folder;
        SyntheticFrame frame = Frame(SyntheticFrame::Image::Raw, false, false);
        frame.humidity = 65;
        WriteBytes(folder.path(QStringLiteral("a.fff")), FffBlock(frame));
        CameraReader reader(folder.path(QStringLiteral("a.fff")), CameraCorrections());
        // Were this value treated as a fraction, 6500 would come out.
        QCOMPARE(reader.particulars(0).recorded.humidity, 65.0);
    }

    // A sequence: frames one after another; every frame a picture, one
    // shared table, each with its sidecar; info counts the frames.
    void sequence_data()
    {
        QTest::addColumn<QString>("name");
        // Each row needs three entries, because the test builds three frames and takes the
        // encoding of each by its index. The mixed row shows that the encoding is found for each
        // frame and not taken over from the first.
        QTest::addColumn<QList<int>>("images");
        QTest::newRow("seq, raw and PNG")
            << "flug.seq"
            << QList<int>{int(SyntheticFrame::Image::Raw), int(SyntheticFrame::Image::Png),
                          int(SyntheticFrame::Image::Raw)};
        QTest::newRow("csq, JPEG-LS") << "flug.csq"
                                      << QList<int>{int(SyntheticFrame::Image::JpegLs),
                                                    int(SyntheticFrame::Image::JpegLs),
                                                    int(SyntheticFrame::Image::JpegLs)};
    }
    void sequence()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, images);
        TestFolder folder;
        QByteArray sequence;
        for (int i = 0; i < 3; ++i) {
            SyntheticFrame frame = Frame(SyntheticFrame::Image(images[i]), false, false);
            // The limits of the ramp rise by 500 from frame to frame: 11000 and 12000, then 11500
            // and 12500, then 12000 and 13000. With the time one second later each, frames in the
            // wrong order show in the temperatures as well as in the particulars.
            frame.raw = RawRamp(frame.width, frame.height, uint16_t(11000 + 500 * i), uint16_t(12000 + 500 * i));
            frame.unixSeconds += i;
            sequence += FffBlock(frame);
        }
        WriteBytes(folder.path(name), sequence);
        CameraReader reader(folder.path(name), CameraCorrections());
        QCOMPARE(reader.frameCount(), 3);
        QVERIFY(Pixel(reader.frame(0), 0, 0) < Pixel(reader.frame(1), 0, 0));
        // The reader counts frames from 0, while the particulars and the option --frame count from
        // 1. Index 2 is therefore frame 3.
        QCOMPARE(reader.particulars(2).frame, 3);
        QCOMPARE(reader.particulars(2).frames, 3);
        QCOMPARE(reader.particulars(2).captured.toSecsSinceEpoch(),
                 reader.particulars(0).captured.toSecsSinceEpoch() + 2);

        ToolRun run = RunTool({QStringLiteral("info"), name}, folder.folder());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("Bilder: 3")), qPrintable(run.out));
        run = RunTool({QStringLiteral("import"), name, QStringLiteral("--frame"), QStringLiteral("all"),
                       QStringLiteral("-o"), QStringLiteral("bilder"), QStringLiteral("--mask"),
                       QStringLiteral("flug.tm")},
                      folder.folder());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // The list must match exactly, so a left-over or additional file fails the test. The names
        // come from the name of the sequence and the frame's number in four digits, starting at 1.
        // The shared table flug.tm lies outside this directory.
        QCOMPARE(QDir(folder.path(QStringLiteral("bilder"))).entryList(QDir::Files),
                 (QStringList{QStringLiteral("flug_0001.bmp"), QStringLiteral("flug_0001.camera.json"),
                              QStringLiteral("flug_0002.bmp"), QStringLiteral("flug_0002.camera.json"),
                              QStringLiteral("flug_0003.bmp"), QStringLiteral("flug_0003.camera.json")}));
        const std::optional<CameraParticulars> second =
            ReadCameraSidecar(folder.path(QStringLiteral("bilder/flug_0002.bmp")));
        QVERIFY(second);
        QCOMPARE(second->frame, 2);
        QCOMPARE(second->frames, 3);

        run = RunTool({QStringLiteral("export"), name, QStringLiteral("--frame"), QStringLiteral("3"),
                       QStringLiteral("-o"), QStringLiteral("drei.npy")},
                      folder.folder());
        QCOMPARE(run.exitCode, 0);
        // The option --frame 3 above and index 2 here mean the same frame, so both ways must give
        // the same first pixel.
        const TemperatureMatrix third = reader.frame(2);
        QCOMPARE(NpyFloats(ReadBytes(folder.path(QStringLiteral("drei.npy"))))[0], float(Pixel(third, 0, 0)));
    }

    // Headerless raw files: the layout from --raw, frames by the file's size.
    void headerlessRaw()
    {
        TestFolder folder;
        QByteArray bytes;
        // Two frames of 4 * 3 = 12 samples, with values from 30000 to 30230 in steps of 10. Since
        // no value occurs twice, a wrong start of the second frame gives another temperature.
        for (int i = 0; i < 2 * 12; ++i) {
            char sample[2];
            qToBigEndian<quint16>(quint16(30000 + 10 * i), sample);
            bytes.append(sample, 2);
        }
        WriteBytes(folder.path(QStringLiteral("sdk.raw")), bytes);
        // The file holds 24 samples of 2 bytes, so 48 bytes, and the layout takes 24 bytes for a
        // frame: two frames. The offset also shows that a value starting with a minus sign is
        // taken as the option's value and not as another option.
        ToolRun run = RunTool({QStringLiteral("export"), QStringLiteral("sdk.raw"), QStringLiteral("--raw"),
                               QStringLiteral("4x3:uint16be"), QStringLiteral("--scale"), QStringLiteral("0,01"),
                               QStringLiteral("--offset"), QStringLiteral("-273,15"), QStringLiteral("--frame"),
                               QStringLiteral("2"), QStringLiteral("-o"), QStringLiteral("t.npy")},
                              folder.folder());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QList<float> values = NpyFloats(ReadBytes(folder.path(QStringLiteral("t.npy"))));
        QCOMPARE(values.size(), 12);
        // Frame 2 starts at sample 12, whose raw value is 30000 + 10 * 12 = 30120. Scaled and
        // shifted that is 301.20 - 273.15 = 28.05 °C.
        QCOMPARE(values[0], float(0.01 * 30120 - 273.15));
        run = RunTool({QStringLiteral("import"), QStringLiteral("sdk.raw"), QStringLiteral("--raw"),
                       QStringLiteral("4x3:uint16be"), QStringLiteral("--frame"), QStringLiteral("all"),
                       QStringLiteral("-o"), QStringLiteral("b/"), QStringLiteral("--mask"), QStringLiteral("b.tm")},
                      folder.folder());
        QCOMPARE(run.exitCode, 0);
        // Unlike the frames of a sequence, these pictures get no sidecar, because a headerless
        // file carries no particulars of a camera.
        QCOMPARE(QDir(folder.path(QStringLiteral("b"))).entryList(QDir::Files),
                 (QStringList{QStringLiteral("sdk_0001.bmp"), QStringLiteral("sdk_0002.bmp")}));
    }

    // What cannot be read is refused: one German line naming the file,
    // exit 1, and nothing written, for import and export alike.
    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("reason");
        // The block is big-endian with its records in the same order. The changes below write
        // their numbers with qToBigEndian for that reason, and the positions they use hold for the
        // layout FffBlock() gives this frame.
        const QByteArray block = FffBlock(Frame(SyntheticFrame::Image::Raw, true, false));
        QTest::newRow("JPEG without camera data") << "foto.jpg" << PlainJpeg() << QStringList()
                                                  << "Die JPEG-Datei enthält keine Rohdaten einer Wärmebildkamera";
        QByteArray jpegMissingChunk = RadiometricJpeg(block, 300);
        // The second chunk's number becomes the first's.
        jpegMissingChunk[jpegMissingChunk.indexOf(QByteArray("FLIR\0", 5), 10) + 6] = 0;
        QTest::newRow("JPEG, a chunk twice")
            << "ir.jpg" << jpegMissingChunk << QStringList()
            << "Die Rohdaten der Wärmebildkamera sind beschädigt: die Teile in der JPEG-Datei passen nicht zusammen";
        QTest::newRow("truncated FFF block")
            << "ir.fff" << block.left(block.size() - 10) << QStringList()
            << "Die Rohdaten der Wärmebildkamera sind beschädigt: ein Datensatz liegt außerhalb des Blocks";
        // Here the JPEG file itself is complete and only the block inside it is short, so the
        // damage has to be noticed after the chunks are joined. The reason must read the same as
        // for the bare block.
        QTest::newRow("truncated in a JPEG")
            << "ir.jpg" << RadiometricJpeg(block.left(block.size() - 10)) << QStringList()
            << "Die Rohdaten der Wärmebildkamera sind beschädigt: ein Datensatz liegt außerhalb des Blocks";
        QByteArray outside = block;
        // The number is 2147418112, far beyond the file but still positive. It is close to the
        // limit of 32 bits, so a sum with a length of 65536 or more would no longer fit into a
        // qint32.
        qToBigEndian<qint32>(0x7fff0000, outside.data() + 0x40 + 12);
        QTest::newRow("record outside the file")
            << "ir.fff" << outside << QStringList()
            << "Die Rohdaten der Wärmebildkamera sind beschädigt: ein Datensatz liegt außerhalb des Blocks";
        QByteArray directory = block;
        // A negative position has to be refused as well. A check against the end of the block
        // alone would let -64 pass.
        qToBigEndian<qint32>(-64, directory.data() + 0x18);
        QTest::newRow("directory outside the file")
            << "ir.fff" << directory << QStringList()
            << "Die Rohdaten der Wärmebildkamera sind beschädigt: das Verzeichnis liegt außerhalb des Blocks";
        QByteArray absurd = block;
        // The two fields are the width, at 2, and the height, at 4. Together they ask for 900
        // million values, and the reason names the size as impossible instead of calling the image
        // incomplete.
        qToBigEndian<qint16>(30000, absurd.data() + 0x80 + 2);
        qToBigEndian<qint16>(30000, absurd.data() + 0x80 + 4);
        QTest::newRow("absurd raw size")
            << "ir.fff" << absurd << QStringList()
            << "Die Rohdaten der Wärmebildkamera sind beschädigt: unmögliche Größe des Rohbilds 30000 × 30000";
        QByteArray larger = block;
        // Only the height changes here: 7 * 700 values of 2 bytes would need 9800 bytes, while the
        // frame was written with 7 * 5 values, which take 70.
        qToBigEndian<qint16>(700, larger.data() + 0x80 + 4);
        QTest::newRow("raw image larger than its record")
            << "ir.fff" << larger << QStringList()
            << "Die Rohdaten der Wärmebildkamera sind beschädigt: das Rohbild 7 × 700 ist unvollständig";
        // The first frame is intact and would be readable on its own. The file is refused all the
        // same, so a cut sequence does not pass for a shorter one.
        QTest::newRow("a sequence's second frame cut")
            << "ir.seq" << block + block.left(40) << QStringList()
            << "Die Rohdaten der Wärmebildkamera sind beschädigt: das Verzeichnis liegt außerhalb des Blocks";
        // One frame would need 640 * 512 * 2 = 655360 bytes. A file smaller than one frame gets a
        // reason of its own, different from the one for a file with a remainder.
        QTest::newRow("headerless raw too small")
            << "sdk.raw" << QByteArray(100, '\0')
            << QStringList{QStringLiteral("--raw"), QStringLiteral("640x512:int16")}
            << "Die Datei hat 100 Byte, zu wenig für ein Bild von 640 × 512 Werten mit je 2 Byte";
        // A frame takes 2 * 2 * 4 = 16 bytes, so 30 bytes are one whole frame and 14 bytes left
        // over. The whole frame is not read on its own.
        QTest::newRow("headerless raw, part of a frame")
            << "sdk.raw" << QByteArray(30, '\0')
            << QStringList{QStringLiteral("--raw"), QStringLiteral("2x2:float32le")}
            << "Die Datei hat 30 Byte, kein Vielfaches der 16 Byte eines Bildes von 2 × 2 Werten";
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, options);
        QFETCH(QString, reason);
        TestFolder folder;
        WriteBytes(folder.path(name), bytes);
        // The input file is already in the list, so equal lists before and after mean that neither
        // command left an output file, a table or a sidecar behind.
        const QStringList before = FilesIn(folder);
        const ToolRun exported = RunTool(
            QStringList{QStringLiteral("export"), name, QStringLiteral("-o"), QStringLiteral("t.csv")} + options,
            folder.folder());
        // Both commands have to report the same reason, with the file's name as it was given on
        // the command line. Exit code 1 stands for a file that cannot be used; mistakes in the
        // options give 2.
        VerifyFailure(exported, 1, QStringLiteral("quendral-tool: %1: %2").arg(name, reason));
        const ToolRun imported =
            RunTool(QStringList{QStringLiteral("import"), name, QStringLiteral("-o"), QStringLiteral("t.bmp"),
                                QStringLiteral("--mask"), QStringLiteral("t.tm")}
                        + options,
                    folder.folder());
        VerifyFailure(imported, 1, QStringLiteral("quendral-tool: %1: %2").arg(name, reason));
        QCOMPARE(FilesIn(folder), before);
    }

    // Parameters the model cannot use are refused on the command line.
    void unusableParameters_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("emissivity 0") << QStringList{QStringLiteral("--emissivity"), QStringLiteral("0")}
                                      << "--emissivity: 0 liegt nicht über 0 und höchstens bei 1";
        QTest::newRow("humidity 120 %") << QStringList{QStringLiteral("--humidity"), QStringLiteral("120")}
                                        << "--humidity: 120 % liegt nicht zwischen 0 und 100";
        QTest::newRow("not a number") << QStringList{QStringLiteral("--distance"), QStringLiteral("weit")}
                                      << "--distance braucht eine Zahl, nicht \"weit\"";
        QTest::newRow("bad raw layout")
            << QStringList{QStringLiteral("--raw"), QStringLiteral("640x512:int12")}
            << "--raw braucht BxH:TYP, etwa 640x512:uint16 oder 640x512:float32be, nicht \"640x512:int12\"";
    }
    void unusableParameters()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        TestFolder folder;
        // The picture is one that referenceTemperatures() reads without trouble, so the option is
        // the only thing that can make the command fail.
        const ToolRun run = RunTool(QStringList{QStringLiteral("export"), Fixture(QStringLiteral("i7-four-ducks.jpg")),
                                                QStringLiteral("-o"), QStringLiteral("t.csv")}
                                        + options,
                                    folder.folder());
        // The message names the option and not the file, and the exit code is 2, unlike the 1 for
        // unreadable files.
        VerifyFailure(run, 2, QStringLiteral("quendral-tool: %1").arg(message));
        // The input lies among the shared pictures, outside this folder, so the folder must be
        // completely empty and not merely unchanged.
        QVERIFY(FilesIn(folder).isEmpty());
    }

    // A pixel the model cannot map has no temperature: an empty field.
    void unmappablePixelHasNoTemperature()
    {
        TestFolder folder;
        SyntheticFrame frame = Frame(SyntheticFrame::Image::Raw, false, false);
        frame.raw[0] = 0; // far below what the air and the surroundings give
        WriteBytes(folder.path(QStringLiteral("a.fff")), FffBlock(frame));
        CameraCorrections corrections;
        // With a lower emissivity, more of the measured signal is put down to the surroundings and
        // taken off. For the raw value 0 nothing is left from which a temperature could be worked
        // out.
        corrections.values.emissivity = 0.5;
        corrections.keys << QStringLiteral("emissivity");
        CameraReader reader(folder.path(QStringLiteral("a.fff")), corrections);
        const TemperatureMatrix matrix = reader.frame(0);
        QVERIFY(std::isnan(Pixel(matrix, 0, 0)));
        // The neighbour must keep its temperature: one pixel that cannot be mapped must not spoil
        // the rest of the picture.
        QVERIFY(std::isfinite(Pixel(matrix, 1, 0)));
        // The emissivity is written with a decimal point here, while
        // exportWritesTheCameraTemperatures() uses a comma. The tool has to accept both.
        const ToolRun run = RunTool({QStringLiteral("export"), QStringLiteral("a.fff"), QStringLiteral("--emissivity"),
                                     QStringLiteral("0.5"), QStringLiteral("-o"), QStringLiteral("a.csv")},
                                    folder.folder());
        QCOMPARE(run.exitCode, 0);
        // The first pixel is the first field of the file. If it is empty, the text starts with the
        // separator, whereas a written "nan" or a 0 would fail here.
        QVERIFY(ReadBytes(folder.path(QStringLiteral("a.csv"))).startsWith(','));
    }
};

// A main function without a graphical application is enough, since QImage can load files and read
// pixels without one. The .moc file has to be included below because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CameraTest)
#include "tst_camera.moc"
