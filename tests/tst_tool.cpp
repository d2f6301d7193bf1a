// quendral-tool end to end: the built program started as a user starts it.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/TForm3.h"
#include "platform/StatusBar.h"
#include "support/AppFixture.h"
#include "support/ImageFiles.h"
#include "support/ImageWindows.h"
#include "support/MaskFiles.h"
#include "support/Scripted.h"
#include "support/TestFolder.h"
#include "support/ToolRun.h"
#include "temperature/MaskTransfer.h"
#include "temperature/TemperatureTable.h"
#include "temperature/TemperatureTableModel.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <functional>
#include <sys/resource.h>
#include <tiffio.h>

namespace {

using Run = ToolRun;

// The bytes of a mask file whose entries are the defaults but the given ones.
QByteArray MaskBytes(const QMap<int, QByteArray> &entries)
{
    QByteArray bytes;
    for (int grey = 0; grey < 256; ++grey)
        bytes += entries.value(grey, DefaultTemperature(uint8_t(grey)).toLatin1()) + "\r\n";
    return bytes;
}

constexpr int kRedIndex = 200;

// 4 x 3 pixels; grey 40's entry holds no temperature, one pixel is red.
QImage TinyPicture()
{
    QImage image = GreyPicture(4, 3);
    image.setColor(kRedIndex, qRgb(255, 0, 0));
    const int pixels[3][4] = {{10, 20, 30, 40}, {50, kRedIndex, 10, 30}, {30, 20, 10, 50}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, uint(pixels[y][x]));
    return image;
}

// "\xb0" is the degree sign in Windows-1252.
QMap<int, QByteArray> TinyTable()
{
    // Each degree sign is a literal of its own because C is a hex digit: "\xb0C" would be read as
    // one escape. The entries differ in decimals and spacing: 38,80 keeps its zero in text tables,
    // -3 has no decimals. Grey 40 reads "heiß", an entry without a temperature, which the text
    // tables show differently from a pixel that is not grey.
    return {{10, "20,5 \xb0" "C"}, {20, "-3\xb0" "C"}, {30, "38,80 \xb0" "C"}, {40, "hei\xdf"}, {50, "7"}};
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
// The values of TinyPicture() under TinyTable(), row by row: greys 10, 20, 30, 40 give 20.5, -3,
// 38.8 and none; 50, red, 10, 30 give 7, none, 20.5, 38.8; the last row gives 38.8, -3, 20.5, 7.
// Ten of the twelve pixels have a temperature, which the stats tests count on.
const std::vector<float> kTinyValues{20.5f, -3, 38.8f, kNaN, 7, kNaN, 20.5f, 38.8f, 38.8f, -3, 20.5f, 7};

// NaN is unequal to itself, so comparing the vectors with == would fail on every table with a
// pixel without temperature. Here two NaN in the same place count as equal; other values must
// match exactly, which works because both sides are rounded to float.
bool SameFloats(const std::vector<float> &a, const std::vector<float> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    return true;
}

} // namespace

// Starts the tool as a process of its own and looks at its exit code, its output streams and the
// files it leaves. Exit code 0 means success, 2 a wrong command line and 1 a command that was
// understood but failed on a file or its data; mask check also ends with 1 when it has findings.
// Most tests share one folder with tiny.bmp and tiny.tm, so a test whose rows write the same
// output name removes the older file first.
class TestTool : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The folder is the tool's working directory, so arguments are plain file names and messages
    // quote just those, as in "tiny.bmp: ...", without the temporary path.
    Run tool(const QStringList &arguments) const { return RunTool(arguments, m_dir.path()); }
    Run exportTiny(const QString &out, const QStringList &more = {}) const
    {
        return tool(QStringList{QStringLiteral("export"), QStringLiteral("tiny.bmp"), QStringLiteral("--mask"),
                                QStringLiteral("tiny.tm"), QStringLiteral("-o"), out}
                    + more);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::exists(ToolProgram()));
        QVERIFY(WriteBmp(path(QStringLiteral("tiny.bmp")), TinyPicture()));
        WriteBytes(path(QStringLiteral("tiny.tm")), MaskBytes(TinyTable()));
    }

    void textTables_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("text");
        // Numbers keep the decimals of their entry, so 38,80 comes out as 38.80 and -3 as -3. The
        // two kinds of pixel without a temperature differ: grey 40, whose entry is no temperature,
        // gives a quoted empty field, and the red pixel at (1, 1) an empty field without quotes.
        QTest::newRow("csv") << "t.csv" << QStringList()
                             << QByteArray("20.5,-3,38.80,\"\"\n7,,20.5,38.80\n38.80,-3,20.5,7\n");
        // A decimal comma cannot stand beside a comma as separator, so the csv changes to
        // semicolons. A tsv keeps its tabs, as the rows below show, one of them with the extension
        // in capitals.
        QTest::newRow("csv, decimal comma") << "t.csv" << QStringList{QStringLiteral("--decimal-comma")}
                                            << QByteArray("20,5;-3;38,80;\"\"\n7;;20,5;38,80\n38,80;-3;20,5;7\n");
        QTest::newRow("tsv") << "t.tsv" << QStringList()
                             << QByteArray("20.5\t-3\t38.80\t\"\"\n7\t\t20.5\t38.80\n38.80\t-3\t20.5\t7\n");
        QTest::newRow("tsv, decimal comma") << "t.TSV" << QStringList{QStringLiteral("--decimal-comma")}
                                            << QByteArray("20,5\t-3\t38,80\t\"\"\n7\t\t20,5\t38,80\n38,80\t-3\t20,5\t7\n");
        // The region is X,Y,W,H: it starts at column 1, row 1 and is 2 wide and 9 high, of which
        // only rows 1 and 2 exist. The red pixel and 20.5 are left of the first, -3 and 20.5 of
        // the second.
        QTest::newRow("region, clipped") << "t.csv" << QStringList{QStringLiteral("--region"), QStringLiteral("1,1,2,9")}
                                         << QByteArray(",20.5\n-3,20.5\n");
        // 2 + 2147483647 does not fit into an int, so an end worked out as int would overflow. The
        // clipped region must still be columns 2 and 3 of rows 1 and 2.
        QTest::newRow("region, to the end of the int range")
            << "t.csv" << QStringList{QStringLiteral("--region"), QStringLiteral("2,1,2147483647,2147483647")}
            << QByteArray("20.5,38.80\n20.5,7\n");
    }
    void textTables()
    {
        QFETCH(QString, out);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, text);
        // Several rows write to the same name. Without this a run that wrote nothing could pass on
        // the file of the row before.
        QFile::remove(path(out));
        const Run run = exportTiny(out, options);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ReadBytes(path(out)), text);
    }

    // A true-colour picture: grey pixels by their level, others without.
    void trueColourPicture()
    {
        // The pixel at (1, 0) is one step of blue away from grey, which is enough to give it no
        // level and no temperature. Grey 40 at (2, 1) does have a level, but its entry holds no
        // temperature, so the text table shows it with quotes.
        QImage image(3, 2, QImage::Format_RGB888);
        image.setPixel(0, 0, qRgb(30, 30, 30));
        image.setPixel(1, 0, qRgb(30, 30, 31));
        image.setPixel(2, 0, qRgb(10, 10, 10));
        image.setPixel(0, 1, qRgb(50, 50, 50));
        image.setPixel(1, 1, qRgb(30, 30, 30));
        image.setPixel(2, 1, qRgb(40, 40, 40));
        QVERIFY(WriteBmp(path(QStringLiteral("farbe24.bmp")), image));

        Run run = tool({QStringLiteral("export"), QStringLiteral("farbe24.bmp"), QStringLiteral("--mask"),
                        QStringLiteral("tiny.tm"), QStringLiteral("-o"), QStringLiteral("farbe24.csv")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ReadBytes(path(QStringLiteral("farbe24.csv"))), QByteArray("38.80,,20.5\n7,38.80,\"\"\n"));
        run = tool({QStringLiteral("export"), QStringLiteral("farbe24.bmp"), QStringLiteral("--mask"),
                    QStringLiteral("tiny.tm"), QStringLiteral("-o"), QStringLiteral("farbe24.npy")});
        QCOMPARE(run.exitCode, 0);
        const QByteArray npy = ReadBytes(path(QStringLiteral("farbe24.npy")));
        QCOMPARE(npy.size(), 128 + 6 * 4);
        std::vector<float> values(6);
        std::memcpy(values.data(), npy.constData() + 128, 24);
        QVERIFY(SameFloats(values, {38.8f, kNaN, 20.5f, 7, 38.8f, kNaN}));

        run = tool({QStringLiteral("stats"), QStringLiteral("farbe24.bmp"), QStringLiteral("--mask"),
                    QStringLiteral("tiny.tm"), QStringLiteral("--format"), QStringLiteral("csv")});
        QCOMPARE(run.exitCode, 0);
        // The fields after the name can be checked by hand: four of six pixels have a temperature,
        // 38.8 + 20.5 + 7 + 38.8 = 105.1, and a quarter of it is 26.275. The median is the mean of
        // 20.5 and 38.8, and the deviation divides by 4, not by 3. Two pixels are hottest and the
        // first one, (0, 0), is named.
        QCOMPARE(run.out.section(u'\n', 1, 1), QStringLiteral("farbe24.bmp,6,4,7.00,38.80,26.2750,29.6500,13.4036,0,0,0,1,"));
    }

    void npy()
    {
        const Run run = exportTiny(QStringLiteral("t.npy"));
        QCOMPARE(run.exitCode, 0);
        const QByteArray bytes = ReadBytes(path(QStringLiteral("t.npy")));
        // The .npy format begins with six magic bytes, the version 1.0 and the header length as
        // two bytes, low one first: 0x76 is 118, and 10 + 118 = 128. The length 10 is passed
        // because the zero bytes would otherwise end the text early.
        QCOMPARE(bytes.left(10), QByteArray("\x93NUMPY\x01\x00\x76\x00", 10));
        const QByteArray dict("{'descr': '<f4', 'fortran_order': False, 'shape': (3, 4), }");
        // The dictionary is filled up with spaces and closed by a newline, so the data start at a
        // multiple of 64. The shape counts rows first: 3 rows of 4 pixels.
        QCOMPARE(bytes.mid(10, 118), dict + QByteArray(118 - dict.size() - 1, ' ') + '\n');
        QCOMPARE(bytes.size(), 128 + 12 * 4);
        std::vector<float> values(12);
        std::memcpy(values.data(), bytes.constData() + 128, 48);
        QVERIFY(SameFloats(values, kTinyValues));
    }

    void tiff()
    {
        const Run run = exportTiny(QStringLiteral("t.tif"));
        QCOMPARE(run.exitCode, 0);
        TIFF *tif = TIFFOpen(QFile::encodeName(path(QStringLiteral("t.tif"))).constData(), "r");
        QVERIFY(tif);
        uint32_t width = 0, height = 0;
        uint16_t bits = 0, samples = 0, format = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetField(tif, TIFFTAG_SAMPLEFORMAT, &format);
        std::vector<float> values(12);
        bool read = true;
        // values has room for 3 rows of 4 floats, so a file that claims more rows is read no
        // further than that; the height itself is checked afterwards.
        for (uint32_t y = 0; y < std::min(height, 3u); ++y)
            read = read && TIFFReadScanline(tif, values.data() + 4 * y, y, 0) == 1;
        // A failed QCOMPARE returns from the function at once, so the file is closed before the
        // first check of its values.
        TIFFClose(tif);
        QCOMPARE(width, 4u);
        QCOMPARE(height, 3u);
        QCOMPARE(bits, uint16_t(32));
        QCOMPARE(samples, uint16_t(1));
        QCOMPARE(format, uint16_t(SAMPLEFORMAT_IEEEFP));
        QVERIFY(read);
        QVERIFY(SameFloats(values, kTinyValues));
    }

    // The picture at the left in palette colours, neutral grey for none,
    // the bar to its right; drawn without any display.
    void falseColourPng()
    {
        const Run run = exportTiny(QStringLiteral("t.png"), {QStringLiteral("--palette"), QStringLiteral("grey")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QImage png(path(QStringLiteral("t.png")));
        QVERIFY(!png.isNull());
        QVERIFY(png.width() > 4 + 20);
        QCOMPARE(png.pixel(2, 0), qRgb(255, 255, 255));   // 38.80, the hottest
        QCOMPARE(png.pixel(1, 0), qRgb(0, 0, 0));         // -3, the coldest
        QCOMPARE(png.pixel(3, 0), qRgb(128, 128, 128));   // no temperature
        QCOMPARE(png.pixel(1, 1), qRgb(128, 128, 128));   // not grey
        // The scale runs from -3 to 38.8, 41.8 in all. 7 lies 10 above its lower end, which gives
        // 255 * 10 / 41.8 = 61.005, grey 61.
        const int expected = int(std::lround(255 * (7 + 3) / 41.8));
        QCOMPARE(png.pixel(0, 1), qRgb(expected, expected, expected));
        // The bar: hottest at its top, coldest at its bottom, labels beside it.
        bool labelInk = false;
        // Left of this column lie the picture (4), a gap (10), the bar (20) and another gap (4).
        // Whatever is not white from column 38 on belongs to the labels, and a single such pixel
        // is enough; the text itself is not read, as its form depends on the font.
        for (int x = 4 + 10 + 20 + 4; x < png.width(); ++x)
            for (int y = 0; y < png.height(); ++y)
                labelInk = labelInk || png.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY(labelInk);
    }

    // --min/--max fix the scale: beyond its ends the colours stay at the ends.
    void falseColourRange_data()
    {
        QTest::addColumn<QStringList>("range");
        QTest::addColumn<int>("hottest");   // grey of pixel 2,0 (38.80)
        QTest::addColumn<int>("coldest");   // of pixel 1,0 (-3)
        QTest::addColumn<int>("seven");     // of pixel 0,1 (7)
        // From -3 to 76.6 the scale is 79.6 wide, so 38.8 comes to 255 * 41.8 / 79.6 = 133.9, grey
        // 134, and 7 to grey 32. The limit with a comma also shows that both decimal signs are
        // taken, the next row using a point.
        QTest::newRow("wider than the picture") << QStringList{"--min", "-3", "--max", "76,6"}
                                                << int(std::lround(255 * 41.8 / 79.6)) << 0
                                                << int(std::lround(255 * 10 / 79.6));
        // 38.8 and -3 lie outside 5 to 9 and take the end colours. 7 is exactly in the middle:
        // 127.5, which lround() takes up to 128.
        QTest::newRow("narrower") << QStringList{"--min", "5", "--max", "9.0"} << 255 << 0
                                  << int(std::lround(255 * 2 / 4.0));
    }
    void falseColourRange()
    {
        QFETCH(QStringList, range);
        QFETCH(int, hottest);
        QFETCH(int, coldest);
        QFETCH(int, seven);
        QFile::remove(path(QStringLiteral("r.png")));
        const Run run = exportTiny(QStringLiteral("r.png"), QStringList{QStringLiteral("--palette"), QStringLiteral("grey")}
                                                                + range);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QImage png(path(QStringLiteral("r.png")));
        QCOMPARE(png.pixel(2, 0), qRgb(hottest, hottest, hottest));
        QCOMPARE(png.pixel(1, 0), qRgb(coldest, coldest, coldest));
        QCOMPARE(png.pixel(0, 1), qRgb(seven, seven, seven));
    }

    void stats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // The missing picture in the middle does not stop the others: it gets a row with empty
        // fields and its message in the last column. The mean is 185.9 / 10 = 18.59, and of the
        // three hottest pixels the first from the top, (2, 0), is named.
        QTest::newRow("csv")
            << "csv"
            << "file,pixels,pixels_with_temperature,lowest,highest,mean,median,standard_deviation,hottest_x,hottest_y,"
               "coldest_x,coldest_y,error\n"
               "tiny.bmp,12,10,-3.00,38.80,18.5900,20.5000,15.6115,2,0,1,0,\n"
               "fehlt.bmp,,,,,,,,,,,,Datei fehlt.bmp kann nicht geöffnet werden\n"
               "tiny.bmp,12,10,-3.00,38.80,18.5900,20.5000,15.6115,2,0,1,0,\n";
    }
    void stats()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        const Run run = tool({QStringLiteral("stats"), QStringLiteral("tiny.bmp"), QStringLiteral("fehlt.bmp"),
                              QStringLiteral("tiny.bmp"), QStringLiteral("--mask"), QStringLiteral("tiny.tm"),
                              QStringLiteral("--format"), format, QStringLiteral("-j"), QStringLiteral("3")});
        // Three threads are asked for, yet the rows must come in the order of the command line.
        // One failed file makes the whole run end with 1, and its message stands in the row and on
        // standard error.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, text);
        QCOMPARE(run.err, QStringLiteral("quendral-tool: fehlt.bmp: Datei fehlt.bmp kann nicht geöffnet werden\n"));
    }

    // One line for each picture and measurement beside the picture's own.
    void statsWithMeasurements_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // Rows are grouped by kind, spots, box, line and delta, whatever their order on the
        // command line. The numbering counts named spots too, so the one after Rand is S3. Rand
        // reaches one pixel around (3, 0) without the diagonal: (2, 0), (3, 0) and (3, 1) are left
        // inside the picture, and grey 40 among them has no temperature. The value of a spot is
        // its mean, that of a box or line its highest.
        QTest::newRow("csv") << "csv"
                             << QStringLiteral(
                                   "file,measurement,kind,value,share,coverage,pixels,pixels_with_temperature,lowest,highest,mean,median,standard_deviation,hottest_x,hottest_y,coldest_x,coldest_y,delta_t,class,action,error\n"
                                   "tiny.bmp,,,,,,12,10,-3.00,38.80,18.5900,20.5000,15.6115,2,0,1,0,,,,\n"
                                   "tiny.bmp,S1,spot,38.8000,,inside,1,1,38.80,38.80,38.8000,38.8000,0.0000,2,0,2,0,,,,\n"
                                   "tiny.bmp,Rand,spot,38.8000,,clipped,3,2,38.80,38.80,38.8000,38.8000,0.0000,2,0,2,0,,,,\n"
                                   "tiny.bmp,S3,spot,,,outside,0,0,,,,,,,,,,,,,\n"
                                   "tiny.bmp,B,box,38.80,,inside,12,10,-3.00,38.80,18.5900,20.5000,15.6115,2,0,1,0,,,,\n"
                                   "tiny.bmp,L1,line,38.80,,inside,4,4,-3.00,38.80,15.8250,13.7500,15.6682,0,2,1,2,,,,\n"
                                   "tiny.bmp,D1,delta,0.0000,,,,,,,,,,,,,,0.0000,,,\n");
        QTest::newRow("table") << "table"
                               << QStringLiteral(
                                   "Datei     Messung  Art        Wert [°C]  Anteil [%]  Hinweis      Pixel  mit Temp.  Minimum [°C]  Maximum [°C]  Mittelwert [°C]  Median [°C]  Std.-Abw. [°C]  heißester  kältester  ΔT [K]  Klasse  Maßnahme  Fehler\n"
                                   "tiny.bmp                                                             12         10         -3,00         38,80          18,5900      20,5000         15,6115     (2, 0)     (1, 0)\n"
                                   "tiny.bmp  S1       Punkt        38,8000                               1          1         38,80         38,80          38,8000      38,8000          0,0000     (2, 0)     (2, 0)\n"
                                   "tiny.bmp  Rand     Punkt        38,8000              beschnitten      3          2         38,80         38,80          38,8000      38,8000          0,0000     (2, 0)     (2, 0)\n"
                                   "tiny.bmp  S3       Punkt                             außerhalb        0          0\n"
                                   "tiny.bmp  B        Rechteck       38,80                              12         10         -3,00         38,80          18,5900      20,5000         15,6115     (2, 0)     (1, 0)\n"
                                   "tiny.bmp  L1       Linie          38,80                               4          4         -3,00         38,80          15,8250      13,7500         15,6682     (0, 2)     (1, 2)\n"
                                   "tiny.bmp  D1       Differenz     0,0000                                                                                                                                             0,0000\n");
    }
    void statsWithMeasurements()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        // The line L1 from (0, 2) to (3, 2) covers the bottom row with both ends: (38.8 - 3 + 20.5
        // + 7) / 4 = 15.825. The delta takes the values of B and S1, 38.8 - 38.8 = 0.
        const Run run = tool({QStringLiteral("stats"), QStringLiteral("tiny.bmp"), QStringLiteral("--mask"),
                              QStringLiteral("tiny.tm"), QStringLiteral("--format"), format, QStringLiteral("--spot"),
                              QStringLiteral("2,0"), QStringLiteral("--box"), QStringLiteral("B=0,0,4,3"),
                              QStringLiteral("--line"), QStringLiteral("0,2,3,2"), QStringLiteral("--delta"),
                              QStringLiteral("B-S1"), QStringLiteral("--spot"), QStringLiteral("Rand=3,0,1"),
                              QStringLiteral("--spot"), QStringLiteral("9,9")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, text);
    }

    void statsJsonAndRegion()
    {
        const Run run = tool({QStringLiteral("stats"), QStringLiteral("tiny.bmp"), QStringLiteral("--mask"),
                              QStringLiteral("tiny.tm"), QStringLiteral("--format"), QStringLiteral("json"),
                              QStringLiteral("--region"), QStringLiteral("2,1,5,5")});
        QCOMPARE(run.exitCode, 0);
        const QJsonArray array = QJsonDocument::fromJson(run.out.toUtf8()).array();
        QCOMPARE(array.size(), 1);
        const QJsonObject o = array.first().toObject();
        // The region reaches past the picture and is cut to columns 2 and 3 of rows 1 and 2: 20.5,
        // 38.8, 20.5 and 7. The coordinates further down count from the picture's corner, not the
        // region's, so the hottest pixel is (3, 1) and not (1, 0).
        QCOMPARE(o[QStringLiteral("pixels")].toInt(), 4);
        QCOMPARE(o[QStringLiteral("pixels_with_temperature")].toInt(), 4);
        QCOMPARE(o[QStringLiteral("lowest")].toDouble(), 7.0);
        QCOMPARE(o[QStringLiteral("highest")].toDouble(), 38.8);
        QCOMPARE(o[QStringLiteral("median")].toDouble(), 20.5);
        QCOMPARE(o[QStringLiteral("hottest_x")].toInt(), 3);
        QCOMPARE(o[QStringLiteral("hottest_y")].toInt(), 1);
        QCOMPARE(o[QStringLiteral("coldest_x")].toInt(), 3);
        QCOMPARE(o[QStringLiteral("coldest_y")].toInt(), 2);
        QCOMPARE(o[QStringLiteral("unit")].toString(), QStringLiteral("°C"));
        // A key that is missing gives an undefined value, for which isNull() is false. The key
        // must be there and hold null.
        QVERIFY(o[QStringLiteral("error")].isNull());
    }

    void info()
    {
        const Run run = tool({QStringLiteral("info"), QStringLiteral("tiny.bmp"), QStringLiteral("tiny.bmp")});
        QCOMPARE(run.exitCode, 0);
        // Six colours are in use, the greys 10 to 50 in steps of ten and red, and the red one
        // makes the picture not purely grey. The same file named twice gives two equal blocks with
        // an empty line between them.
        const QString block = QStringLiteral("Datei: tiny.bmp\nBreite: 4 Pixel\nHöhe: 3 Pixel\n"
                                             "Bits pro Pixel der Datei: 8\nAnzahl der Farben: 6\nNur Grautöne: nein\n");
        QCOMPARE(run.out, block + u'\n' + block);
    }

    void maskFill_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArrayList>("entries");   // grey, text pairs flattened: "g=text"
        QTest::addColumn<QString>("printed");
        // Without --extrapolate only the levels from the lowest to the highest given point are
        // filled; the others keep their default text, which is what MaskBytes() adds for levels
        // not listed. 11 lies halfway between 20 and 21.
        QTest::newRow("two points")
            << QStringList{QStringLiteral("10=20"), QStringLiteral("12=21")}
            << QByteArrayList{"10=20,0 \xb0" "C", "11=20,5 \xb0" "C", "12=21,0 \xb0" "C"} << QString();
        // The points may come in any order and with either decimal sign. 13 lies halfway between
        // 21.0 and 25.5, so its entry is 23.25.
        QTest::newRow("three points, options")
            << QStringList{QStringLiteral("14=25,5"), QStringLiteral("10=20"), QStringLiteral("12=21.0"),
                           QStringLiteral("--decimal-point"), QStringLiteral("--decimals"), QStringLiteral("2"),
                           QStringLiteral("--unit"), QStringLiteral("K")}
            << QByteArrayList{"10=20.00 K", "11=20.50 K", "12=21.00 K", "13=23.25 K", "14=25.50 K"} << QString();
        // One degree per level: the line through the last two levels is carried down to 0 - 244 =
        // -244 and covers all 256 entries.
        QTest::newRow("extrapolated")
            << QStringList{QStringLiteral("254=10"), QStringLiteral("255=11"), QStringLiteral("--extrapolate"),
                           QStringLiteral("--decimals"), QStringLiteral("0")}
            << [] {
                   QByteArrayList entries;
                   for (int grey = 0; grey < 256; ++grey)
                       entries << QByteArray::number(grey) + '=' + QByteArray::number(grey - 244) + " \xb0" "C";
                   return entries;
               }()
            << QString();
        // Grey 3 is 3 / 20 = 0.15 and must become 0,2. As a double 0.15 is slightly less than
        // that, and rounding the double would give 0,1. The expected tenths are therefore worked
        // out in whole numbers: (3 + 1) / 2 = 2.
        QTest::newRow("halves of the decimal reading rounded up")
            << QStringList{QStringLiteral("0=0"), QStringLiteral("20=1")}
            << [] {
                   // Grey level g lies at g / 20, g / 2 tenths.
                   QByteArrayList entries;
                   for (int grey = 0; grey <= 20; ++grey) {
                       const int tenths = (grey + 1) / 2;
                       entries << QByteArray::number(grey) + '=' + QByteArray::number(tenths / 10) + ','
                                      + QByteArray::number(tenths % 10) + " \xb0" "C";
                   }
                   return entries;
               }()
            << QString();
        // Least squares through (0, 0), (2, 2) and (4, 3): the slope is 6 / 8 = 0.75 and the line
        // passes the mean point (2, 5/3), so it starts at 5/3 - 1.5 = 0.1667. It misses the middle
        // point by 2 - 1.6667 = 0.3333, the largest residual. Entries hold the line, so grey 0
        // gets 0,2 and not the given 0.
        QTest::newRow("line")
            << QStringList{QStringLiteral("0=0"), QStringLiteral("2=2"), QStringLiteral("4=3"), QStringLiteral("--fit"),
                           QStringLiteral("line")}
            << QByteArrayList{"0=0,2 \xb0" "C", "1=0,9 \xb0" "C", "2=1,7 \xb0" "C", "3=2,4 \xb0" "C", "4=3,2 \xb0" "C"}
            << QStringLiteral("Steigung: 0.75\nAchsenabschnitt: 0.1666666667\nGrößtes Residuum: 0.3333333333\n");
    }
    void maskFill()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArrayList, entries);
        QFETCH(QString, printed);
        QFile::remove(path(QStringLiteral("fill.tm")));
        const Run run = tool(QStringList{QStringLiteral("mask"), QStringLiteral("fill"), QStringLiteral("-o"),
                                         QStringLiteral("fill.tm")}
                             + arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, printed);
        QMap<int, QByteArray> expected;
        for (const QByteArray &entry : entries) {
            const qsizetype at = entry.indexOf('=');
            expected[entry.left(at).toInt()] = entry.mid(at + 1);
        }
        QCOMPARE(ReadBytes(path(QStringLiteral("fill.tm"))), MaskBytes(expected));
    }

    void maskCheck_data()
    {
        QTest::addColumn<QByteArray>("mask");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("report");
        QMap<int, QByteArray> sound;
        for (int grey = 0; grey < 256; ++grey)
            sound[grey] = QByteArray::number(grey) + ",0 \xb0" "C";
        QTest::newRow("sound") << MaskBytes(sound) << 0
                               << QStringLiteral("Keine Befunde: jeder Eintrag ist eine Temperatur, alle in einer "
                                                 "Einheit und einer Richtung.\n");

        QMap<int, QByteArray> faulty = sound;
        faulty.remove(0);
        faulty.remove(7);
        faulty[100] = "warm";
        faulty[101] = "101,5 K";
        faulty[150] = "10,0 \xb0" "C";   // falls between 149 and 151
        QMap<int, QByteArray> oneDefault = sound;
        oneDefault.remove(9);
        QTest::newRow("one default entry")
            << MaskBytes(oneDefault) << 1
            << QStringLiteral("Zeile 10: 1 Standardeintrag ohne Temperatur (die erste in dieser Zeile)\n");
        QTest::newRow("each kind of problem")
            << MaskBytes(faulty) << 1
            << QStringLiteral("Zeile 1: 2 Standardeinträge ohne Temperatur (die erste in dieser Zeile)\n"
                              "Zeile 101: \"warm\" ist keine Temperatur\n"
                              "Zeile 102: Einheit K weicht von °C in Zeile 2 ab\n"
                              "Zeile 151: 10,0 °C fällt gegenüber 149,0 °C in Zeile 150, die Tabelle steigt sonst\n");

        // An entry is shown cut short, a terminal code in it as an escape.
        QMap<int, QByteArray> odd = sound;
        // The entry is cut to 80 characters, counted after the escape code is spelled out:
        // "\e[31m" takes 6 of them, which leaves 74 of the 200 x.
        odd[3] = "\x1b[31m" + QByteArray(200, 'x');
        QTest::newRow("a long entry with a terminal code")
            << MaskBytes(odd) << 1
            << QStringLiteral("Zeile 4: \"\\e[31m%1…\" ist keine Temperatur\n").arg(QString(74, u'x'));
    }
    void maskCheck()
    {
        QFETCH(QByteArray, mask);
        QFETCH(int, exitCode);
        QFETCH(QString, report);
        WriteBytes(path(QStringLiteral("check.tm")), mask);
        const Run run = tool({QStringLiteral("mask"), QStringLiteral("check"), QStringLiteral("check.tm")});
        QCOMPARE(run.out, report);
        QCOMPARE(run.exitCode, exitCode);
    }

    // Rows with 2 are refused for the command line alone, rows with 1 for a file or its content.
    // The message is the first line of standard error in full, with the program's name in front,
    // then the file's name where there is one. errors() checks the same things after each row:
    // nothing written and nothing left over.
    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");   // the first line of standard error
        const QString tool = QStringLiteral("quendral-tool: ");
        const auto exportWith = [](const QStringList &more) {
            return QStringList{QStringLiteral("export"), QStringLiteral("tiny.bmp"), QStringLiteral("--mask"),
                               QStringLiteral("tiny.tm")}
                   + more;
        };
        const auto statsWith = [](const QStringList &more) {
            return QStringList{QStringLiteral("stats"), QStringLiteral("tiny.bmp"), QStringLiteral("--mask"),
                               QStringLiteral("tiny.tm")}
                   + more;
        };
        QTest::newRow("no command") << QStringList() << 2 << tool + "Kein Befehl angegeben";
        QTest::newRow("unknown command") << QStringList{"malen"} << 2 << tool + "Unbekannter Befehl: malen";
        QTest::newRow("a slip of the keys") << QStringList{"improt", "a.csv"} << 2
                                            << tool + "Unbekannter Befehl: improt. Meinten Sie import?";
        QTest::newRow("a slip in the second word") << QStringList{"mask", "chek", "tiny.tm"} << 2
                                                   << tool + "Unbekannter Befehl: mask chek. Meinten Sie mask check?";
        // Control characters of the user's input must not reach the terminal, where they could
        // change its title or colours. Escape is shown as \e, the bell as \x and two hex digits.
        QTest::newRow("terminal codes in a command") << QStringList{"\x1b]0;x\x07info"} << 2
                                                     << tool + "Unbekannter Befehl: \\e]0;x\\x07info";
        QTest::newRow("mask without fill or check") << QStringList{"mask"} << 2 << tool + "mask braucht fill oder check";
        QTest::newRow("help for mask alone") << QStringList{"help", "mask"} << 2 << tool + "mask braucht fill oder check";
        QTest::newRow("unknown option") << exportWith({"-o", "a.csv", "--farbe"}) << 2
                                        << tool + "Unbekannte Option: farbe";
        QTest::newRow("option without value") << exportWith({"-o"}) << 2 << tool + "Option -o braucht einen Wert";
        QTest::newRow("export without image") << QStringList{"export", "--mask", "tiny.tm", "-o", "a.csv"} << 2
                                              << tool + "Kein Bild angegeben";
        // Without --mask the picture's own table beside it is read.
        QTest::newRow("export without any mask")
            << QStringList{"export", "ohne.bmp", "-o", "a.csv"} << 1
            << tool + "ohne.bmp: Keine Temperaturmaske: ohne.tm fehlt neben dem Bild, und --mask ist nicht angegeben";
        QTest::newRow("stats without any mask")
            << QStringList{"stats", "ohne.bmp"} << 1
            << tool + "ohne.bmp: Keine Temperaturmaske: ohne.tm fehlt neben dem Bild, und --mask ist nicht angegeben";
        QTest::newRow("export without output") << exportWith({}) << 2 << tool + "-o AUSGABE fehlt";
        QTest::newRow("unknown extension")
            << exportWith({"-o", "a.xls"}) << 2
            << tool + "Unbekanntes Ausgabeformat \".xls\" (erlaubt: .csv, .tsv, .npy, .tif, .tiff, .png)";
        QTest::newRow("malformed region")
            << exportWith({"-o", "a.csv", "--region", "1,2,3"}) << 2
            << tool + "--region braucht X,Y,W,H mit ganzen Zahlen und W, H größer als 0, nicht \"1,2,3\"";
        QTest::newRow("unknown palette") << exportWith({"-o", "a.png", "--palette", "bunt"}) << 2
                                         << tool + "Unbekannte Palette \"bunt\" (iron, rainbow, grey)";
        QTest::newRow("min without max") << exportWith({"-o", "a.png", "--min", "20"}) << 2
                                         << tool + "--min und --max gehören zusammen";
        QTest::newRow("min above max") << exportWith({"-o", "a.png", "--min", "30", "--max", "20,5"}) << 2
                                       << tool + "--min muss unter --max liegen";
        QTest::newRow("min not a number") << exportWith({"-o", "a.png", "--min", "kalt", "--max", "20"}) << 2
                                          << tool + "--min braucht eine Temperatur (Zahl mit \",\" oder \".\"), nicht \"kalt\"";
        QTest::newRow("max with a unit") << exportWith({"-o", "a.png", "--min", "1", "--max", "20 K"}) << 2
                                         << tool + "--max braucht eine Temperatur (Zahl mit \",\" oder \".\"), nicht \"20 K\"";
        QTest::newRow("range for a table of values") << exportWith({"-o", "a.csv", "--min", "1", "--max", "2"}) << 2
                                                     << tool + "--min und --max gelten nur für ein Falschfarbenbild (.png)";
        QTest::newRow("stats, malformed spot")
            << statsWith({"--spot", "1"}) << 2
            << tool + "--spot braucht [NAME=]X,Y[,R], nicht \"1\"";
        QTest::newRow("stats, malformed box")
            << statsWith({"--box", "Motor=1,1,0,2"}) << 2
            << tool + "--box braucht [NAME=]X,Y,W,H, nicht \"Motor=1,1,0,2\"";
        QTest::newRow("stats, delta of an unknown measurement")
            << statsWith({"--spot", "1,1", "--delta", "S1-S2"}) << 2
            << tool + "Die Differenz D1 nennt S2, aber keinen Punkt, kein Rechteck und keine Linie dieses Namens";
        QTest::newRow("stats, a name twice")
            << statsWith({"--spot", "A=1,1", "--line", "A=0,0,1,1"}) << 2
            << tool + "Der Name A ist mehrfach vergeben";
        QTest::newRow("stats, bad thread count")
            << statsWith({"-j", "0"}) << 2
            << tool + "--jobs braucht eine ganze Zahl von 1 bis 1024, nicht \"0\"";
        QTest::newRow("stats, bad thread count written onto -j")
            << statsWith({"-j0"}) << 2 << tool + "--jobs braucht eine ganze Zahl von 1 bis 1024, nicht \"0\"";
        QTest::newRow("stats, a long value cut short")
            << statsWith({"--region", QString(5000, u'1')}) << 2
            << tool + "--region braucht X,Y,W,H mit ganzen Zahlen und W, H größer als 0, nicht \"" + QString(80, u'1')
                   + "…\"";
        QTest::newRow("stats, unknown format")
            << statsWith({"--format", "xml"}) << 2
            << tool + "Unbekanntes Format \"xml\" (table, csv, json)";
        // Two points, but one grey level: no line can be laid through it. The row with 5=1 and
        // 5=2, which has no --fit, is refused for naming the level twice.
        QTest::newRow("fill, one grey level") << QStringList{"mask", "fill", "5=1", "5=1,0", "-o", "n.tm", "--fit", "line"}
                                              << 2 << tool + "Mindestens zwei verschiedene Grauwerte sind nötig";
        const QString unitRefused =
            tool + "--unit braucht eine Einheit, die ein Eintrag als Temperatur nennt (°C, C, K, °F oder keine), nicht ";
        QTest::newRow("fill, unit that holds no temperature")
            << QStringList{"mask", "fill", "1=1", "5=2", "-o", "n.tm", "--unit", "mK"} << 2 << unitRefused + "\"mK\"";
        // The unit goes into every entry that is filled in, and a line end in it would split the
        // lines of the mask file. The refused text is quoted with its control characters spelled
        // out.
        QTest::newRow("fill, unit with a line end")
            << QStringList{"mask", "fill", "1=1", "5=2", "-o", "n.tm", "--unit", "°C\r"} << 2
            << unitRefused + "\"°C\\x0d\"";
        QTest::newRow("fill, unit with a Ctrl-Z")
            << QStringList{"mask", "fill", "1=1", "5=2", "-o", "n.tm", "--unit", "K\x1a"} << 2 << unitRefused + "\"K\\x1a\"";
        QTest::newRow("fill, grey level twice") << QStringList{"mask", "fill", "5=1", "5=2", "-o", "n.tm"} << 2
                                                << tool + "Grauwert 5 ist mehrfach angegeben";
        QTest::newRow("fill, bad point")
            << QStringList{"mask", "fill", "256=1", "5=2", "-o", "n.tm"} << 2
            << tool + "\"256=1\" ist kein Bezugspunkt GRAU=TEMP (Grauwert 0 bis 255, Temperatur mit \",\" oder \".\")";
        QTest::newRow("fill, unknown fit") << QStringList{"mask", "fill", "1=1", "5=2", "-o", "n.tm", "--fit", "spline"}
                                           << 2 << tool + "Unbekannte Anpassung \"spline\" (piecewise, line)";
        QTest::newRow("fill, too many decimals")
            << QStringList{"mask", "fill", "1=1", "5=2", "-o", "n.tm", "--decimals", "10"} << 2
            << tool + "--decimals braucht eine ganze Zahl von 0 bis 9, nicht \"10\"";
        QTest::newRow("fill, existing file") << QStringList{"mask", "fill", "1=1", "5=2", "-o", "tiny.tm"} << 1
                                             << tool + "tiny.tm: Datei existiert bereits (--force überschreibt sie)";
        QTest::newRow("check, missing mask") << QStringList{"mask", "check", "fehlt.tm"} << 1
                                             << tool + "fehlt.tm: Datei nicht gefunden";
        QTest::newRow("check, a folder") << QStringList{"mask", "check", "."} << 1
                                         << tool + ".: Ist ein Ordner, keine Datei";
        QTest::newRow("picture, a folder") << QStringList{"info", "ordner.bmp"} << 1
                                           << tool + "ordner.bmp: Ist ein Ordner, keine Datei";
        QTest::newRow("missing picture") << QStringList{"export", "fehlt.bmp", "--mask", "tiny.tm", "-o", "a.csv"} << 1
                                         << tool + "fehlt.bmp: Datei fehlt.bmp kann nicht geöffnet werden";
        QTest::newRow("not a bitmap") << QStringList{"export", "tiny.tm", "--mask", "tiny.tm", "-o", "a.csv"} << 1
                                      << tool + "tiny.tm: Unbekannte Bilddateierweiterung (.tm)";
        QTest::newRow("broken bitmap") << QStringList{"info", "kaputt.bmp"} << 1
                                       << tool + "kaputt.bmp: Bitmap ist ungültig";
        QTest::newRow("truncated bitmap") << QStringList{"stats", "kurz.bmp", "--mask", "tiny.tm"} << 1
                                          << tool + "kurz.bmp: Stream-Read-Fehler";
        QTest::newRow("missing mask") << exportWith({"-o", "a.csv"}).replaceInStrings("tiny.tm", "fehlt.tm") << 1
                                      << tool + "fehlt.tm: Datei nicht gefunden";
        QTest::newRow("mixed units")
            << QStringList{"export", "tiny.bmp", "--mask", "einheiten.tm", "-o", "a.csv"} << 1
            << tool + "einheiten.tm: Verschiedene Einheiten in der Temperaturmaske: Zeile 11 (°C) und Zeile 21 (K)";
        QTest::newRow("region outside") << exportWith({"-o", "a.csv", "--region", "4,0,2,2"}) << 1
                                        << tool + "tiny.bmp: Der Bereich 4,0,2,2 liegt außerhalb des Bildes (4 × 3 Pixel)";
        // The end, 2147483647 + 10, does not fit into an int, and the region must still be
        // recognised as outside.
        QTest::newRow("region beyond the int range")
            << exportWith({"-o", "a.csv", "--region", "2147483647,0,10,10"}) << 1
            << tool + "tiny.bmp: Der Bereich 2147483647,0,10,10 liegt außerhalb des Bildes (4 × 3 Pixel)";
        // The region ends at -2147483648 + 2147483647 = -1, just left of column 0.
        QTest::newRow("region from the int range's start")
            << exportWith({"-o", "a.csv", "--region", "-2147483648,0,2147483647,3"}) << 1
            << tool + "tiny.bmp: Der Bereich -2147483648,0,2147483647,3 liegt außerhalb des Bildes (4 × 3 Pixel)";
        QTest::newRow("folder missing") << exportWith({"-o", "nirgends/a.npy"}) << 1
                                        << tool + "nirgends/a.npy: Der Ordner nirgends existiert nicht";
        // leer.tm is an empty file, so no pixel has a temperature and there is nothing to span a
        // scale between.
        QTest::newRow("png without temperatures")
            << QStringList{"export", "tiny.bmp", "--mask", "leer.tm", "-o", "a.png"} << 1
            << tool + "a.png: Kein Pixel des Bildes hat eine Temperatur";
    }
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // The files for the rows are written anew each time. kaputt.bmp has a wrong signature;
        // kurz.bmp starts like a right bitmap and breaks off after 70 bytes, so its reading fails
        // further on.
        WriteBytes(path(QStringLiteral("kaputt.bmp")), QByteArray("XY") + QByteArray(60, '\0'));
        WriteBytes(path(QStringLiteral("kurz.bmp")), ReadBytes(path(QStringLiteral("tiny.bmp"))).left(70));
        WriteBytes(path(QStringLiteral("einheiten.tm")),
                   MaskBytes({{10, "1 C"}, {15, "2"}, {20, "3 K"}, {30, "4 \xb0" "F"}}));
        WriteBytes(path(QStringLiteral("leer.tm")), QByteArray());
        QDir().mkpath(path(QStringLiteral("ordner.bmp")));
        // a.csv exists before the tool starts, so a row that fails must leave its bytes alone.
        // a.png is removed instead, to show that nothing new appears.
        const QByteArray earlier("alter Inhalt");
        WriteBytes(path(QStringLiteral("a.csv")), earlier);
        QFile::remove(path(QStringLiteral("a.png")));

        const Run run = tool(arguments);
        VerifyFailure(run, exitCode, message);
        // A check that fails inside VerifyFailure() returns only from that helper; without this
        // the test would go on with a run that is already wrong.
        if (QTest::currentTestFailed())
            return;
        // stats reports a failed file in its row as well.
        if (arguments.value(0) == u"stats" && exitCode == 1)
            QVERIFY2(run.out.contains(message.section(QStringLiteral(": "), 2)), qPrintable(run.out));
        else
            QCOMPARE(run.out, QString());
        // Nothing written, an existing output left as it was, no temporary file.
        QCOMPARE(ReadBytes(path(QStringLiteral("a.csv"))), earlier);
        QVERIFY(!QFile::exists(path(QStringLiteral("a.png"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("a.xls"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("n.tm"))));
        // A temporary file for an output is expected to carry a further ending after its name,
        // such as a.csv.x, and *.*.* finds names with two dots.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.*.*")}, QDir::Files), QStringList());
    }

    void exportBeyondTheFileSizeLimit_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("reason");
        // The csv is 47 bytes long, so a limit of 32 stops it in the middle.
        QTest::newRow("csv") << "a.csv" << QStringLiteral("Datei zu groß (Grenze der Dateigröße erreicht)");
        QTest::newRow("npy") << "a.npy" << QStringLiteral("Datei zu groß (Grenze der Dateigröße erreicht)");
        QTest::newRow("tif") << "a.tif" << QStringLiteral("TIFF-Datei kann nicht geschrieben werden");
        QTest::newRow("png") << "a.png" << QStringLiteral("Datei zu groß (Grenze der Dateigröße erreicht)");
    }
    void exportBeyondTheFileSizeLimit()
    {
        QFETCH(QString, out);
        QFETCH(QString, reason);
        const QByteArray earlier("alter Inhalt");
        // --force allows the tool to replace this file, yet a failed write has to leave the old
        // bytes. The new content may therefore take the old one's place only when it is complete.
        WriteBytes(path(out), earlier);
        // Beyond the limit a write takes only part of its bytes and the next
        // one fails, as on a full disk.
        const Run run = RunTool({QStringLiteral("export"), QStringLiteral("tiny.bmp"), QStringLiteral("--mask"),
                                 QStringLiteral("tiny.tm"), QStringLiteral("-o"), out, QStringLiteral("--force")},
                                m_dir.path(), LimitFileSize(32));
        QCOMPARE(run.err, QStringLiteral("quendral-tool: %1: %2\n").arg(out, reason));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(ReadBytes(path(out)), earlier);
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.*.*")}, QDir::Files), QStringList());
    }

    // A false-colour picture larger than the memory the system grants is
    // refused with the loader's text instead of being drawn into nothing.
    void falseColourPictureWithoutMemory()
    {
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
        QSKIP("AddressSanitizer reserves more address space than the limit leaves");
#endif
        // 200000 x 2 pixels load in well under a megabyte; their picture with
        // the colour bar needs 128 MB, more than is left under the limit.
        QImage wide = GreyPicture(200000, 2);
        // Grey 10 has a temperature in tiny.tm, so the export gets past the check for a picture
        // without any and on to the drawing.
        wide.fill(10);
        QVERIFY(WriteBmp(path(QStringLiteral("breit.bmp")), wide));
        const Run run = RunTool({QStringLiteral("export"), QStringLiteral("breit.bmp"), QStringLiteral("--mask"),
                                 QStringLiteral("tiny.tm"), QStringLiteral("-o"), QStringLiteral("breit.png")},
                                m_dir.path(), [](QProcess &process) {
                                    // The function runs in the child process before the tool
                                    // starts, so the limit holds for the tool and not for the
                                    // test. 160u << 20 is 160 MiB, for the soft and the hard
                                    // limit.
                                    process.setChildProcessModifier([] {
                                        const rlimit limit{160u << 20, 160u << 20};
                                        setrlimit(RLIMIT_AS, &limit);
                                    });
                                });
        QVERIFY2(run.err.startsWith(QStringLiteral("quendral-tool: breit.png: Nicht genug Speicher")), qPrintable(run.err));
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFile::exists(path(QStringLiteral("breit.png"))));
    }

    // Memory that runs out while a file is read is said in German, naming
    // the file, and leaves nothing behind; a file that never ends where a
    // short one belongs (a table, a list of measurements) is refused
    // before the memory runs out.
    void filesBeyondTheMemory_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString tool = QStringLiteral("quendral-tool: ");
        const QString noMemory = tool + QStringLiteral("lang.tm: Zu wenig Arbeitsspeicher");
        QTest::newRow("mask check") << QStringList{"mask", "check", "lang.tm"} << noMemory;
        QTest::newRow("stats") << QStringList{"stats", "tiny.bmp", "--mask", "lang.tm"} << noMemory;
        QTest::newRow("export") << QStringList{"export", "tiny.bmp", "--mask", "lang.tm", "-o", "aus.csv"} << noMemory;
        QTest::newRow("report") << QStringList{"report", "tiny.bmp", "--mask", "lang.tm", "-o", "aus.pdf"} << noMemory;
        QTest::newRow("import") << QStringList{"import", "gross.npy", "-o", "aus.bmp", "--mask", "aus.tm"}
                                << tool + "gross.npy: Zu wenig Arbeitsspeicher";
        // /dev/zero delivers bytes without end and no line break among them, so it is still the
        // first line when the limit of 16 MiB is passed. The next row has the same limit for the
        // whole file.
        QTest::newRow("mask check, endless")
            << QStringList{"mask", "check", "/dev/zero"}
            << tool + "/dev/zero: Zeile 1 ist länger als 16 MiB und kein Eintrag einer Temperaturmaske";
        QTest::newRow("stats, endless measurements")
            << QStringList{"stats", "tiny.bmp", "--mask", "tiny.tm", "--measure", "/dev/zero"}
            << tool + "/dev/zero: Die Datei ist größer als 16 MiB und keine Liste von Messungen";
    }
    void filesBeyondTheMemory()
    {
        if (!kMemoryLimitHolds)
            QSKIP("AddressSanitizer reserves more address space than the limit leaves");
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        TestFolder folder;
        QVERIFY(QFile::copy(path(QStringLiteral("tiny.bmp")), folder.path(QStringLiteral("tiny.bmp"))));
        QVERIFY(QFile::copy(path(QStringLiteral("tiny.tm")), folder.path(QStringLiteral("tiny.tm"))));
        // A table of 256 lines of 15 MiB of zeros each, 3.75 GiB that take
        // no room on the disk: its lines together need more memory than
        // the tool is granted.
        QFile table(folder.path(QStringLiteral("lang.tm")));
        QVERIFY(table.open(QIODevice::WriteOnly));
        // 15 MiB stays below the 16 MiB at which a single line is refused, so the table passes
        // that check and it is the memory that runs out.
        constexpr qint64 kLine = qint64(15) << 20;
        // Line n ends at n * 15 MiB, and only its last two bytes, CR LF, are written. Seeking past
        // the end leaves a gap that reads as zeros.
        for (qint64 line = 1; line <= 256; ++line)
            QVERIFY(table.seek(line * kLine - 2) && table.write("\r\n", 2) == 2);
        table.close();
        // 20000 x 20000 zeros as float32, as sparse.
        QFile matrix(folder.path(QStringLiteral("gross.npy")));
        QVERIFY(matrix.open(QIODevice::WriteOnly));
        QByteArray header("{'descr': '<f4', 'fortran_order': False, 'shape': (20000, 20000), }");
        // Ten bytes come before the dictionary, and together they must fill a multiple of 64. The
        // dictionary has 67 characters: (10 + 67) % 64 = 13, so 50 spaces and the newline follow,
        // and the header ends at byte 128.
        header += QByteArray(63 - (10 + header.size()) % 64, ' ') + '\n';
        QVERIFY(matrix.write(QByteArray("\x93NUMPY\x01\x00", 8) + char(header.size()) + char(header.size() >> 8) + header)
                > 0);
        // 20000 * 20000 * 4 is 1.6 thousand million bytes, more than the 2^30 the tool is granted
        // below; resizing adds them as zeros without writing them.
        QVERIFY(matrix.resize(matrix.size() + qint64(20000) * 20000 * 4));
        matrix.close();
        const QStringList before = folder.files();
        const Run run = RunTool(arguments, folder.folder(), LimitMemory(qint64(1) << 30));
        VerifyFailure(run, 1, message);
        QCOMPARE(folder.files(), before);
    }

    void outputThatCannotBeWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("info") << QStringList{"info", "tiny.bmp"};
        QTest::newRow("stats") << QStringList{"stats", "tiny.bmp", "--mask", "tiny.tm", "--format", "csv"};
        QTest::newRow("help") << QStringList{"--help"};
    }
    void outputThatCannotBeWritten()
    {
        QFETCH(QStringList, arguments);
        const Run run = RunTool(arguments, m_dir.path(), [](QProcess &process) {
            // Every write to /dev/full fails as on a full disk. A command whose only result is its
            // text has failed if that text is lost, so even --help must end with 1 and say so on
            // standard error.
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
        });
        QCOMPARE(run.err, QStringLiteral("quendral-tool: Standardausgabe: Kein Platz mehr auf dem Datenträger\n"));
        QCOMPARE(run.exitCode, 1);
    }

    void help_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("usage");
        // Help that was asked for goes to standard output and ends with 0. The usage text is
        // compared only at its start, which names the command and so shows that the right help was
        // printed; hilfe is the German name of help.
        QTest::newRow("program") << QStringList{"--help"} << "Aufruf: quendral-tool BEFEHL";
        QTest::newRow("info") << QStringList{"info", "--help"} << "Aufruf: quendral-tool info BILD...";
        QTest::newRow("export") << QStringList{"export", "-h"} << "Aufruf: quendral-tool export BILD [--mask";
        QTest::newRow("stats") << QStringList{"stats", "--help"} << "Aufruf: quendral-tool stats BILD...";
        QTest::newRow("report") << QStringList{"report", "--help"} << "Aufruf: quendral-tool report BILD... [--mask";
        QTest::newRow("mask fill") << QStringList{"mask", "fill", "--help"} << "Aufruf: quendral-tool mask fill";
        QTest::newRow("mask check") << QStringList{"mask", "check", "--help"} << "Aufruf: quendral-tool mask check";
        QTest::newRow("help") << QStringList{"help"} << "Aufruf: quendral-tool BEFEHL";
        QTest::newRow("hilfe") << QStringList{"hilfe"} << "Aufruf: quendral-tool BEFEHL";
        QTest::newRow("help for a command") << QStringList{"hilfe", "mask", "fill"} << "Aufruf: quendral-tool mask fill";
    }
    void help()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, usage);
        const Run run = tool(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(usage), qPrintable(run.out));
        QCOMPARE(run.err, QString());
    }

    // Every option of every subcommand that takes one value refuses a second
    // one; those that add one more of a kind each time (--spot) take any
    // number. The rows come from the help of the subcommands the tool lists,
    // so an option added later is covered without a new row.
    void repeatedOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("repeatable");
        QTest::addColumn<QString>("spelled");   // as the message names it
        const QStringList toolHelp = tool({QStringLiteral("--help")}).out.split(u'\n');
        // Matches a command line of the help: two spaces, then words in small letters. The match
        // stops at the first word that is written otherwise, so a line such as "  mask fill
        // GRAU=TEMP" gives "mask fill".
        static const QRegularExpression commandLine(QStringLiteral("^  ([a-z]+(?: [a-z]+)*)(?: |$)"));
        // Matches an option that takes a value, shown by the <. An option without one, such as a
        // plain switch, does not match and gets no row. The short name is optional, so group 1 may
        // be empty.
        static const QRegularExpression optionLine(QStringLiteral("^  (?:-(\\w), )?--([\\w-]+) <"));
        QStringList repeatable;
        int rows = 0;
        for (const QString &line : toolHelp.mid(toolHelp.indexOf(QStringLiteral("Befehle:")))) {
            const QRegularExpressionMatch command = commandLine.match(line);
            if (!command.hasMatch())
                continue;
            const QStringList words = command.captured(1).split(u' ');
            const QStringList help = tool(words + QStringList{QStringLiteral("--help")}).out.split(u'\n');
            for (qsizetype i = 0; i < help.size(); ++i) {
                const QRegularExpressionMatch option = optionLine.match(help[i]);
                if (!option.hasMatch())
                    continue;
                QString entry = help[i];
                // An option's description may go on over lines indented by six or more spaces.
                // They are joined with single spaces, so the note on repeating is found even when
                // a line break falls inside it.
                for (qsizetype j = i + 1; j < help.size() && help[j].startsWith(QStringLiteral("      ")); ++j)
                    entry += u' ' + help[j].trimmed();
                const QString name = QStringLiteral("--") + option.captured(2);
                const QString spelled =
                    option.captured(1).isEmpty() ? name : QStringLiteral("-%1/%2").arg(option.captured(1), name);
                const bool repeats = entry.contains(QStringLiteral("Mehrfach möglich."));
                if (repeats)
                    repeatable << name;
                // The arguments are, for example, stats --jobs 1 --jobs 2. The picture and other
                // required arguments are left out, and 1 need not be a valid value.
                QTest::addRow("%s %s", qPrintable(words.join(u' ')), qPrintable(name))
                    << words + QStringList{name, QStringLiteral("1"), name, QStringLiteral("2")} << repeats << spelled;
                ++rows;
            }
        }
        // The help was read as meant: the measurement options are the ones
        // that repeat, in stats and report.
        QCOMPARE(repeatable, (QStringList{"--spot", "--box", "--line", "--delta", "--isotherm", "--spot", "--box", "--line",
                                          "--delta", "--isotherm"}));
        // If a pattern no longer fitted the help, rows would quietly vanish; the minimum makes
        // that a failure.
        QVERIFY2(rows > 30, qPrintable(QString::number(rows)));
    }
    void repeatedOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, repeatable);
        QFETCH(QString, spelled);
        const Run run = tool(arguments);
        const QString refusal = QStringLiteral("quendral-tool: Option %1 ist mehrfach angegeben, sie nimmt nur einen Wert")
                                    .arg(spelled);
        if (repeatable) {
            // Such a run may well fail for another reason, as 1 is no valid spot and no picture is
            // named, so only the complaint about repeating is ruled out.
            QVERIFY2(!run.err.contains(QStringLiteral("mehrfach angegeben")), qPrintable(run.err));
        } else {
            // The repeated option has to be noticed before the missing picture or an unsuitable
            // value, or another message would come first.
            VerifyFailure(run, 2, refusal);
            // The short name repeats the long one as well.
            if (spelled.startsWith(QStringLiteral("-o/")))
                VerifyFailure(tool(arguments.replaceInStrings(QStringLiteral("--output"), QStringLiteral("-o"))), 2, refusal);
        }
    }

    // A one-letter option takes its value written onto it as it takes it
    // after a space.
    void valueWrittenOntoShortOption()
    {
        const QStringList stats{QStringLiteral("stats"), QStringLiteral("tiny.bmp"), QStringLiteral("--mask"),
                                QStringLiteral("tiny.tm"), QStringLiteral("--format"), QStringLiteral("csv")};
        const Run apart = tool(stats + QStringList{QStringLiteral("-j"), QStringLiteral("4")});
        const Run onto = tool(stats + QStringList{QStringLiteral("-j4")});
        QCOMPARE(onto.err, QString());
        QCOMPARE(onto.exitCode, 0);
        QCOMPARE(onto.out, apart.out);
        QVERIFY(!onto.out.isEmpty());
        // A value that looks like it is still the option's value.
        const Run titled = tool({QStringLiteral("report"), QStringLiteral("--title"), QStringLiteral("-j4"),
                                 QStringLiteral("--title"), QStringLiteral("x")});
        // The complaint about the second --title shows that -j4 was taken as the value of the
        // first one and not as the option -j.
        VerifyFailure(titled, 2, QStringLiteral("quendral-tool: Option --title ist mehrfach angegeben, sie nimmt nur einen Wert"));
        const Run written = tool({QStringLiteral("mask"), QStringLiteral("fill"), QStringLiteral("1=1"),
                                  QStringLiteral("5=2"), QStringLiteral("-ogefuellt.tm")});
        QCOMPARE(written.err, QString());
        QCOMPARE(written.exitCode, 0);
        QVERIFY(QFile::exists(path(QStringLiteral("gefuellt.tm"))));
    }

    void version()
    {
        const Run run = tool({QStringLiteral("--version")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(QRegularExpression(QStringLiteral("^quendral-tool \\d+\\.\\d+\n$")).match(run.out).hasMatch(),
                 qPrintable(run.out));
    }

    // A table written by `mask fill` loads into the viewer's grid, the probe
    // shows the written text, and the viewer's "Speichern" writes the same bytes.
    void filledMaskRoundTripsThroughTheViewer()
    {
        QFile::remove(path(QStringLiteral("rund.tm")));
        const Run run = tool({QStringLiteral("mask"), QStringLiteral("fill"), QStringLiteral("0=10"),
                              QStringLiteral("255=35,5"), QStringLiteral("-o"), QStringLiteral("rund.tm")});
        QCOMPARE(run.exitCode, 0);

        AppFixture::Session session;
        ScriptedFileDialogs dialogs;
        QFile mask(path(QStringLiteral("rund.tm")));
        QVERIFY(mask.open(QIODevice::ReadOnly));
        LoadTemperatureMask(mask, *Form1->TemperatureTable);
        // From 10 at grey 0 to 35,5 at grey 255 is 0.1 per level, so grey 128 has 10 + 12.8 =
        // 22,8.
        QCOMPARE(Form1->TemperatureTable->text(128), QStringLiteral("22,8 °C"));

        QImage picture = GreyPicture(8, 8);
        picture.fill(128);
        QVERIFY(WriteBmp(path(QStringLiteral("mitte.bmp")), picture));
        TForm3 *window = ImageWindows::open(dialogs, path(QStringLiteral("mitte.bmp")));
        QVERIFY(window);
        ImageWindows::press(window, Qt::LeftButton, QPoint(3, 3));
        ImageWindows::release(window, Qt::LeftButton, QPoint(3, 3));
        // The status bar shows the entry's text as the mask has it, and it stays after the button
        // is released.
        QCOMPARE(Form1->StatusBar1->panelText(1), QStringLiteral("22,8 °C"));

        SaveTemperatureMask(path(QStringLiteral("wieder.tm")), *Form1->TemperatureTable);
        // Loading and saving must lose nothing, so the tool and the viewer have to agree on
        // encoding, line ends and the text of each entry.
        QCOMPARE(ReadBytes(path(QStringLiteral("wieder.tm"))), ReadBytes(path(QStringLiteral("rund.tm"))));
    }
};

QTEST_MAIN(TestTool)
#include "tst_tool.moc"
