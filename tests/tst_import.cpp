// Temperature matrices in: the readers of each format, the grey levels
// and their table, the bitmap the viewer opens, and `quendral-tool import`
// run as a user runs it.
#include "formats/GreyBitmapWriter.h"
#include "analysis/LevelTable.h"
#include "formats/MatrixReader.h"
#include "formats/StagedFile.h"
#include "formats/TextMatrix.h"
#include "fuzz/TiffPages.h"
#include "fuzz/TrickleDevice.h"
#include "model/BitmapLoader.h"
#include "model/Failure.h"
#include "model/MaskTransfer.h"
#include "support/ImageFiles.h"
#include "support/MaskFiles.h"
#include "support/TestFolder.h"
#include "support/ToolRun.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <tiffio.h>

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

using Floats = QList<float>;

Floats ValuesOf(const TemperatureMatrix &matrix)
{
    Floats values;
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            values << matrix.row(y)[x];
    return values;
}

// Equal value for value within `tolerance`, no temperature (NaN, an
// infinity) only where none is expected.
QString Mismatch(const Floats &actual, const Floats &expected, double tolerance = 0)
{
    if (actual.size() != expected.size())
        return QStringLiteral("%1 values instead of %2").arg(actual.size()).arg(expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const bool bothNone = !HasTemperature(actual[i]) && !HasTemperature(expected[i]);
        if (!bothNone && !(std::abs(double(actual[i]) - double(expected[i])) <= tolerance))
            return QStringLiteral("value %1 is %2 instead of %3").arg(i).arg(actual[i]).arg(expected[i]);
    }
    return QString();
}

TextMatrix ReadText(const QByteArray &bytes, const ValueTransform &transform = {})
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadTextMatrix(buffer, transform);
}

QByteArray Utf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// An .npy file: version 1.0 header, the data as given.
QByteArray Npy(const QByteArray &descr, bool fortran, const QByteArray &shape, const QByteArray &data)
{
    QByteArray header = "{'descr': '" + descr + "', 'fortran_order': " + (fortran ? "True" : "False")
                        + ", 'shape': " + shape + ", }";
    header += QByteArray(63 - (10 + header.size()) % 64, ' ') + '\n';
    QByteArray bytes("\x93NUMPY\x01\x00", 8);
    const quint16 length = qToLittleEndian(quint16(header.size()));
    bytes.append(reinterpret_cast<const char *>(&length), 2);
    return bytes + header + data;
}

// The bytes of values of type T in the given byte order.
template <class T>
QByteArray Samples(std::initializer_list<double> values, bool bigEndian)
{
    QByteArray bytes;
    for (const double value : values) {
        T sample = T(value);
        if (bigEndian)
            sample = qToBigEndian(sample);
        bytes.append(reinterpret_cast<const char *>(&sample), sizeof sample);
    }
    return bytes;
}

struct TiffPage
{
    int width = 3;
    int height = 2;
    int bits = 32;
    int sampleFormat = SAMPLEFORMAT_IEEEFP;
    bool tiled = false;
    int compression = COMPRESSION_NONE;
    QList<double> values;
};

template <class T>
void PutSamples(QByteArray &buffer, qsizetype at, double value)
{
    const T sample = T(value);
    std::memcpy(buffer.data() + at * qsizetype(sizeof(T)), &sample, sizeof(T));
}

void PutSample(QByteArray &buffer, const TiffPage &page, qsizetype at, double value)
{
    if (page.sampleFormat == SAMPLEFORMAT_IEEEFP)
        page.bits == 32 ? PutSamples<float>(buffer, at, value) : PutSamples<double>(buffer, at, value);
    else if (page.sampleFormat == SAMPLEFORMAT_INT)
        page.bits == 8 ? PutSamples<qint8>(buffer, at, value) : PutSamples<qint16>(buffer, at, value);
    else
        page.bits == 8 ? PutSamples<quint8>(buffer, at, value) : PutSamples<quint16>(buffer, at, value);
}

bool WriteTiff(const QString &path, const QList<TiffPage> &pages)
{
    TIFF *tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return false;
    bool written = true;
    for (const TiffPage &page : pages) {
        StartOneChannelPage(tif, uint32_t(page.width), uint32_t(page.height), uint16_t(page.bits),
                            uint16_t(page.sampleFormat), uint16_t(page.compression));
        const int bytes = page.bits / 8;
        if (page.tiled) {
            // 16 x 16 tiles: the picture spans several, the last ones cut.
            TIFFSetField(tif, TIFFTAG_TILEWIDTH, uint32_t(16));
            TIFFSetField(tif, TIFFTAG_TILELENGTH, uint32_t(16));
            for (int ty = 0; ty < page.height; ty += 16) {
                for (int tx = 0; tx < page.width; tx += 16) {
                    QByteArray tile(16 * 16 * bytes, '\0');
                    for (int y = ty; y < std::min(ty + 16, page.height); ++y)
                        for (int x = tx; x < std::min(tx + 16, page.width); ++x)
                            PutSample(tile, page, (y - ty) * 16 + (x - tx), page.values[y * page.width + x]);
                    written = written
                              && TIFFWriteEncodedTile(tif, TIFFComputeTile(tif, uint32_t(tx), uint32_t(ty), 0, 0),
                                                      tile.data(), tile.size())
                                     == tile.size();
                }
            }
        } else {
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(1));
            for (int y = 0; y < page.height; ++y) {
                QByteArray row(page.width * bytes, '\0');
                for (int x = 0; x < page.width; ++x)
                    PutSample(row, page, x, page.values[y * page.width + x]);
                written = written && TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1;
            }
        }
        written = written && TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    return written;
}

// A little-endian TIFF of float32 written byte by byte, one row a strip:
// its strip arrays may hold fewer entries than the picture has strips
// (`listed`), and a strip may be said to lie elsewhere (`shift` added to
// the last offset). The samples are 1, 2, 3 …, float32 or (`bits` 16)
// unsigned integers.
QByteArray HandMadeTiff(quint32 width, quint32 height, quint32 listed, quint32 shift = 0, quint16 bits = 32)
{
    QByteArray bytes("II*\0", 4);
    const auto put32 = [&bytes](quint32 value) {
        const quint32 little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char *>(&little), 4);
    };
    const auto put16 = [&bytes](quint16 value) {
        const quint16 little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char *>(&little), 2);
    };
    const quint32 rowBytes = width * bits / 8;
    const quint32 dataStart = 8;
    const quint32 pixels = std::min<quint32>(listed, height) * width;
    const quint32 arrays = dataStart + pixels * bits / 8;
    const quint32 ifd = arrays + 8 * listed;
    put32(ifd);
    for (quint32 i = 0; i < pixels; ++i) {
        const float sample = float(i + 1);
        if (bits == 16)
            put16(quint16(i + 1));
        else
            bytes.append(reinterpret_cast<const char *>(&sample), 4);
    }
    for (quint32 s = 0; s < listed; ++s)
        put32(dataStart + s * rowBytes + (s + 1 == listed ? shift : 0));
    for (quint32 s = 0; s < listed; ++s)
        put32(rowBytes);
    const auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        put16(tag);
        put16(type);
        put32(count);
        put32(value);   // a single short lies in the first two bytes
    };
    constexpr quint16 kShort = 3, kLong = 4;
    put16(10);
    entry(256, kLong, 1, width);
    entry(257, kLong, 1, height);
    entry(258, kShort, 1, bits);
    entry(259, kShort, 1, 1);
    entry(262, kShort, 1, 1);
    entry(273, kLong, listed, listed == 1 ? dataStart + shift : arrays);
    entry(277, kShort, 1, 1);
    entry(278, kLong, 1, 1);
    entry(279, kLong, listed, listed == 1 ? rowBytes : arrays + 4 * listed);
    entry(339, kShort, 1, bits == 16 ? 1 : 3);
    put32(0);
    return bytes;
}

// A thermographer's matrix: a warm spot over a gradient, some pixels
// without a temperature, values not on any grid.
Floats ThermalValues(int width, int height)
{
    Floats values;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            values << ((x + 3 * y) % 17 == 0 ? kNaN
                                              : float(21.3 + 0.173 * x - 0.091 * y
                                                      + 14.7 * std::exp(-((x - 20) * (x - 20) + (y - 9) * (y - 9)) / 40.0)));
    return values;
}

QByteArray CsvOf(const Floats &values, int width, char separator = ',', char decimalMark = '.')
{
    QByteArray text;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!std::isnan(values[i]))
            text += QByteArray::number(values[i], 'f', 4).replace('.', decimalMark);
        text += (i + 1) % width == 0 ? '\n' : separator;
    }
    return text;
}

// The float32 values of an .npy file the tool exported.
Floats NpyValues(const QByteArray &bytes)
{
    const qsizetype start = 10 + qFromLittleEndian<quint16>(bytes.constData() + 8);
    Floats values((bytes.size() - start) / 4);
    std::memcpy(values.data(), bytes.constData() + start, size_t(values.size()) * 4);
    return values;
}

// Decimals of a table entry such as "21,37 °C".
int DecimalsOf(const QString &entry)
{
    const QString number = entry.section(u' ', 0, 0);
    const qsizetype mark = number.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    return mark < 0 ? 0 : int(number.size() - mark - 1);
}

// The files of a folder, temporary ones included.
QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(TiffPage)
Q_DECLARE_METATYPE(ValueTransform)

class TestImport : public QObject
{
    Q_OBJECT

private slots:
    void textDialects_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("frames");
        QTest::addColumn<Floats>("values");   // of the last frame
        const Floats oneToFour{1.5f, 2.5f, 3, 4};
        QTest::newRow("comma, point") << QByteArray("1.5,2.5\n3,4\n") << 2 << 1 << oneToFour;
        QTest::newRow("semicolon, decimal comma, CR LF") << QByteArray("1,5;2,5\r\n3;4\r\n") << 2 << 1 << oneToFour;
        QTest::newRow("tab, decimal comma") << QByteArray("1,5\t2,5\n3\t4\n") << 2 << 1 << oneToFour;
        QTest::newRow("runs of spaces, exponents, signs")
            << QByteArray("  2.522260e+01   -1.5E-1\n\t+3.0e0   4\n") << 2 << 1 << Floats{25.2226f, -0.15f, 3, 4};
        QTest::newRow("spaces, decimal comma") << QByteArray("1,5 2,5\n3 4\n") << 2 << 1 << oneToFour;
        QTest::newRow("key = value header")
            << QByteArray("[Settings]\nImageWidth=2\nEmissivity = 0.95\nDistance: 1.0\n\n[Data]\n1,5;2,5\n3;4\n") << 2 << 1
            << oneToFour;
        QTest::newRow("label column, file and parameter header")
            << QByteArray("File:,C:\\Bilder\\IR_0042.jpg\nParameters:,Emissivity:,0.95\n,\nFrame 1,1.5,2.5\n,3,4\n") << 2
            << 1 << oneToFour;
        QTest::newRow("a header line of numbers that the next row does not match")
            << QByteArray("Range:,20,40\n1.5,2.5,0,1\n3,4,0,1\n") << 4 << 1 << Floats{1.5f, 2.5f, 0, 1, 3, 4, 0, 1};
        QTest::newRow("a tab after the last value of every row")
            << QByteArray("1,5\t2,5\t\n3\t4\t\n") << 2 << 1 << oneToFour;
        QTest::newRow("column numbers over rows with a separator after the last value")
            << QByteArray("1;2\n1,5;2,5;\n3;4;\n") << 2 << 1 << oneToFour;
        QTest::newRow("column numbers from 0 behind an empty corner, over labelled rows")
            << QByteArray(",0,1,2\nFrame 1,1.5,2.5,3,4\n") << 4 << 1 << Floats{1.5f, 2.5f, 3, 4};
        QTest::newRow("empty cells and NaN") << QByteArray("1,,NaN\nnan,2,-nan\n") << 3 << 1
                                             << Floats{1, kNaN, kNaN, kNaN, 2, kNaN};
        QTest::newRow("numbers beyond a float's range are none") << QByteArray("2.5e61,2\n3,-1e300\n") << 2 << 1
                                                                << Floats{kNaN, 2, 3, kNaN};
        QTest::newRow("quoted cells, decimal comma inside")
            << QByteArray("\"1,5\",\"2.5\"\n \"3\" ,4\n") << 2 << 1 << oneToFour;
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF" "1.5;2.5\n3;4") << 2 << 1 << oneToFour;
        QTest::newRow("UTF-16 LE") << Utf16(QStringLiteral("Temperatur [°C]\r\n1,5\t2,5\r\n3\t4\r\n"),
                                            QStringConverter::Utf16LE)
                                   << 2 << 1 << oneToFour;
        QTest::newRow("UTF-16 BE") << Utf16(QStringLiteral("1,5;2,5\n3;4\n"), QStringConverter::Utf16BE) << 2 << 1
                                   << oneToFour;
        QTest::newRow("the tool's own csv, last pixel without temperature")
            << QByteArray("20.5,-3,38.80,\n7,,20.5,38.80\n") << 4 << 1 << Floats{20.5f, -3, 38.8f, kNaN, 7, kNaN, 20.5f, 38.8f};
        QTest::newRow("frames") << QByteArray("Frame 1,1,2\n,3,4\n\nFrame 2,5,6\n,7,8\n") << 2 << 2 << Floats{5, 6, 7, 8};
        QTest::newRow("every row labelled: row names, one frame")
            << QByteArray("a,1,2\nb,3,4\n") << 2 << 1 << Floats{1, 2, 3, 4};
    }
    void textDialects()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, width);
        QFETCH(int, frames);
        QFETCH(Floats, values);
        try {
            const TextMatrix matrix = ReadText(text);
            QCOMPARE(matrix.frameCount(), frames);
            const TemperatureMatrix last = matrix.frame(frames - 1);
            QCOMPARE(last.width(), width);
            QCOMPARE(last.height(), int(values.size()) / width);
            const QString mismatch = Mismatch(ValuesOf(last), values, 1e-6);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        } catch (const Failure &failure) {
            QFAIL(qPrintable(failure.message()));
        }
    }

    void textErrors_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("a shorter row") << QByteArray("1,2\n3,4\n5\n") << "Zeile 3 hat 1 Werte, die Zeilen davor 2";
        QTest::newRow("a word among numbers") << QByteArray("# Kamera\n1;2;3\n4;warm;6\n")
                                              << "Zeile 3, Spalte 2: \"warm\" ist keine Zahl";
        QTest::newRow("text after a quoted number")
            << QByteArray("1.5,2.5,3\n1.5,2.5,\"3\" x\n") << "Zeile 2, Spalte 3: \"\"3\" x\" ist keine Zahl";
        QTest::newRow("only a header") << QByteArray("Width=3\nHeight=2\n") << "Keine Zeile mit Zahlen gefunden";
        QTest::newRow("empty file") << QByteArray() << "Keine Zeile mit Zahlen gefunden";
        QTest::newRow("only numbers beyond a float's reach")
            << QByteArray("1e61,1e61\n") << "Keine Zeile mit Zahlen gefunden";
        QTest::newRow("a first row longer than the next") << QByteArray("1.0,2.0,3.0\n4.0,5.0\n")
                                                         << "Zeile 2 hat 2 Werte, die Zeilen davor 3";
        QTest::newRow("numbers not counting the columns over a longer row")
            << QByteArray("1,3\n1,2,3\n4,5,6\n") << "Zeile 2 hat 3 Werte, die Zeilen davor 2";
        QTest::newRow("a footer under the numbers") << QByteArray("1,2\n3,4\nMax:,4\n")
                                                    << "Zeile 3, Spalte 1: \"Max:\" ist keine Zahl";
        QTest::newRow("frames of different height") << QByteArray("Frame 1,1,2\n,3,4\nFrame 2,5,6\n")
                                                    << "Zeile 3: Bild 2 hat 1 Zeilen, Bild 1 hat 2";
    }
    void textErrors()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        try {
            ReadText(text);
            QFAIL("read without failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.message(), message);
        }
    }

    // The import's summary names the header lines it left out, and a
    // camera's export with a tab after every row's last value has no
    // column more than values.
    void summaryNamesTheHeader()
    {
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("kamera.txt")), "Kamera X\n1\t2\t3\n20,5\t21\t22\t\n23\t24\t25\t\n");
        const ToolRun run = RunTool({QStringLiteral("import"), QStringLiteral("kamera.txt"), QStringLiteral("-o"),
                                     QStringLiteral("k.bmp"), QStringLiteral("--mask"), QStringLiteral("k.tm")},
                                    folder.folder());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(u'\n');
        QVERIFY2(lines.contains(QStringLiteral("kamera.txt: Zeilen 1 bis 2 als Kopf übersprungen")), qPrintable(run.out));
        QVERIFY2(lines.contains(QStringLiteral("kamera.txt → k.bmp: 3 × 2 Pixel, 0 ohne Temperatur, 0 abgeschnitten")),
                 qPrintable(run.out));
    }

    // A file on a share that hands out a byte or two a time: the
    // byte-order mark is found all the same.
    void textInShortReads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("step");
        const QString text = QStringLiteral("Temperatur [°C]\r\n1,5\t2,5\r\n3\t4\r\n");
        QTest::newRow("UTF-16 LE, a byte a time") << Utf16(text, QStringConverter::Utf16LE) << 1;
        QTest::newRow("UTF-16 BE, two bytes a time") << Utf16(text, QStringConverter::Utf16BE) << 2;
        QTest::newRow("UTF-8 mark, a byte a time") << QByteArray("\xEF\xBB\xBF" "1,5;2,5\n3;4") << 1;
    }
    void textInShortReads()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, step);
        TrickleDevice device(text, step);
        try {
            const TextMatrix matrix = ReadTextMatrix(device, {});
            QCOMPARE(matrix.width, 2);
            const QString mismatch = Mismatch(ValuesOf(matrix.frame(0)), {1.5f, 2.5f, 3, 4});
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        } catch (const Failure &failure) {
            QFAIL(qPrintable(failure.message()));
        }
    }

    void scaleAndOffsetApplyToText()
    {
        const TextMatrix matrix = ReadText("30000;31315\n;27315\n", ValueTransform{0.01, -273.15});
        const QString mismatch = Mismatch(ValuesOf(matrix.frame(0)), {26.85f, 40, kNaN, 0}, 1e-4);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void npy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("frame");
        QTest::addColumn<Floats>("values");   // of that frame, 3 wide
        const auto values = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
        const Floats expected{1, 2, 3, 4, 5, 6};
        QTest::newRow("float32 little-endian")
            << Npy("<f4", false, "(2, 3)", Samples<float>(values, false)) << 1 << 0 << expected;
        QTest::newRow("float64 big-endian") << Npy(">f8", false, "(2, 3)", Samples<double>(values, true)) << 1 << 0
                                            << expected;
        QTest::newRow("int16") << Npy("<i2", false, "(2, 3)", Samples<qint16>({-1, 2, 3, 4, 5, -6}, false)) << 1 << 0
                               << Floats{-1, 2, 3, 4, 5, -6};
        QTest::newRow("uint16 big-endian") << Npy(">u2", false, "(2, 3)", Samples<quint16>({1, 2, 3, 4, 5, 65535}, true))
                                           << 1 << 0 << Floats{1, 2, 3, 4, 5, 65535};
        QTest::newRow("int32") << Npy("<i4", false, "(2, 3)", Samples<qint32>(values, false)) << 1 << 0 << expected;
        QTest::newRow("float32, NaN and infinity")
            << Npy("<f4", false, "(2, 3)", Samples<float>({1, NAN, 3, INFINITY, 5, 6}, false)) << 1 << 0
            << Floats{1, kNaN, 3, kNaN, 5, 6};
        // Column by column: (0,0) (1,0) (0,1) (1,1) (0,2) (1,2).
        QTest::newRow("Fortran order") << Npy("<f4", true, "(2, 3)", Samples<float>({1, 4, 2, 5, 3, 6}, false)) << 1 << 0
                                       << expected;
        QTest::newRow("frames, second") << Npy("<f4", false, "(2, 2, 3)",
                                                Samples<float>({0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6}, false))
                                        << 2 << 1 << expected;
        // Element (f, y, x) at f + 2 · (y + 2 · x).
        QTest::newRow("frames, Fortran order")
            << Npy("<f4", true, "(2, 2, 3)", Samples<float>({0, 1, 0, 4, 0, 2, 0, 5, 0, 3, 0, 6}, false)) << 2 << 1
            << expected;
    }
    void npy()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, frames);
        QFETCH(int, frame);
        QFETCH(Floats, values);
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("m.npy")), bytes);
        try {
            const std::unique_ptr<MatrixReader> reader = OpenMatrixFile(folder.path(QStringLiteral("m.npy")), {});
            QCOMPARE(reader->frameCount(), frames);
            const TemperatureMatrix matrix = reader->frame(frame);
            QCOMPARE(matrix.width(), 3);
            const QString mismatch = Mismatch(ValuesOf(matrix), values);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        } catch (const Failure &failure) {
            QFAIL(qPrintable(failure.message()));
        }
    }

    // Every frame of a Fortran-order array, asked for one after another
    // and one again, as --frame all and a second pass do.
    void fortranFramesInTurn()
    {
        TestFolder folder;
        // Element (f, y, x) at f + 3 · (y + 2 · x), valued 100 f + 10 y + x.
        QList<double> samples(3 * 2 * 2);
        for (int f = 0; f < 3; ++f)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    samples[f + 3 * (y + 2 * x)] = 100 * f + 10 * y + x;
        QByteArray data;
        for (const double sample : samples)
            data += Samples<qint16>({sample}, false);
        WriteBytes(folder.path(QStringLiteral("f.npy")), Npy("<i2", true, "(3, 2, 2)", data));
        const std::unique_ptr<MatrixReader> reader = OpenMatrixFile(folder.path(QStringLiteral("f.npy")), {});
        QCOMPARE(reader->frameCount(), 3);
        for (const int f : {0, 1, 2, 2}) {
            const QString mismatch = Mismatch(ValuesOf(reader->frame(f)), Floats{100.0f * f, 100.0f * f + 1,
                                                                                 100.0f * f + 10, 100.0f * f + 11});
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("frame %1: %2").arg(f).arg(mismatch)));
        }
    }

    // A file that shrinks after it was opened comes up short and says so.
    // One that shrinks while its mapped frame is used ended the program
    // with SIGBUS; now the lost part reads as zeros and the reader says so
    // when asked before anything made of the frame is kept.
    void fileShrinksWhileRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QByteArray floats;
        for (int i = 0; i < 64 * 1024; ++i)
            floats += Samples<float>({double(i)}, false);
        QTest::newRow("npy") << "m.npy" << Npy("<f4", false, "(256, 256)", floats) << "Die .npy-Datei endet vor ihren Daten";
        QTest::newRow("tif") << "m.tif" << HandMadeTiff(256, 256, 256)
                             << "Die TIFF-Datei ist beschädigt oder unvollständig";
    }
    void fileShrinksWhileRead()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TestFolder folder;
        WriteBytes(folder.path(name), bytes);
        const std::unique_ptr<MatrixReader> reader = OpenMatrixFile(folder.path(name), {});
        QVERIFY(QFile::resize(folder.path(name), 4096));
        try {
            reader->frame(0);
            QFAIL("read without failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.message(), message);
        }
    }
    void fileShrinksWhileUsed_data() { fileShrinksWhileRead_data(); }
    void fileShrinksWhileUsed()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TestFolder folder;
        WriteBytes(folder.path(name), bytes);
        const std::unique_ptr<MatrixReader> reader = OpenMatrixFile(folder.path(name), {});
        const TemperatureMatrix matrix = reader->frame(0);
        QVERIFY(QFile::resize(folder.path(name), 4096));
        double sum = 0;
        for (int y = 0; y < matrix.height(); ++y)
            for (int x = 0; x < matrix.width(); ++x)
                sum += double(matrix.row(y)[x]);
        QVERIFY(std::isfinite(sum));
        try {
            reader->requireIntact();
            QFAIL("no loss noticed");
        } catch (const Failure &failure) {
            QCOMPARE(failure.message(), message);
        }
    }

    void fileErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("npy, no array") << "m.npy" << QByteArray("1,2\n") << "Keine gültige .npy-Datei: Kennung fehlt";
        QTest::newRow("npy, one dimension") << "m.npy" << Npy("<f4", false, "(3,)", Samples<float>({1, 2, 3}, false))
                                            << "Das Feld hat 1 Dimensionen; ein Bild braucht 2 (Höhe, Breite) oder 3 "
                                               "(Bilder, Höhe, Breite)";
        QTest::newRow("npy, complex numbers")
            << "m.npy" << Npy("<c8", false, "(1, 1)", QByteArray(8, '\0'))
            << "Keine gültige .npy-Datei: Datentyp nicht unterstützt (float32, float64, int8/16/32, uint8/16/32)";
        QTest::newRow("npy, cut short") << "m.npy" << Npy("<f4", false, "(2, 3)", Samples<float>({1, 2, 3}, false))
                                        << "Die .npy-Datei endet vor ihren Daten";
        QTest::newRow("tif, not one") << "m.tif" << QByteArray("II*\0garbage", 11) << "Keine lesbare TIFF-Datei";
        QTest::newRow("png, not one") << "m.png" << QByteArray("1,2\n") << "Keine lesbare PNG-Datei";
    }
    void fileErrors()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TestFolder folder;
        WriteBytes(folder.path(name), bytes);
        try {
            OpenMatrixFile(folder.path(name), {})->frame(0);
            QFAIL("read without failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.message(), message);
        }
    }

    // A damaged TIFF says so before anything the size of its picture is
    // allocated: strips missing from its arrays, or lying past its end.
    void damagedTiff_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("strip arrays shorter than the strips") << HandMadeTiff(3, 4, 2);
        QTest::newRow("a strip past the end") << HandMadeTiff(3, 4, 4, 1000);
        QTest::newRow("a strip past the end, 16 bits") << HandMadeTiff(3, 4, 4, 1000, 16);
        QTest::newRow("one strip listed for a picture of 1000 x 250000") << HandMadeTiff(1000, 250000, 1);
    }
    void damagedTiff()
    {
        QFETCH(QByteArray, bytes);
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("m.tif")), bytes);
        try {
            OpenMatrixFile(folder.path(QStringLiteral("m.tif")), {})->frame(0);
            QFAIL("read without failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.message(), QStringLiteral("Die TIFF-Datei ist beschädigt oder unvollständig"));
        }
    }

    // The same hand-made file whole reads as it was written, so the cases
    // above fail for their damage only.
    void handMadeTiffReads()
    {
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("m.tif")), HandMadeTiff(3, 4, 4));
        const TemperatureMatrix matrix = OpenMatrixFile(folder.path(QStringLiteral("m.tif")), {})->frame(0);
        QCOMPARE(matrix.width(), 3);
        QCOMPARE(matrix.height(), 4);
        const QString mismatch = Mismatch(ValuesOf(matrix), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // 100000 x 100000 samples of 16 bits in a file of a few bytes: the
    // tool names the file as damaged, within little memory.
    void hugeDamagedTiffIsDamaged()
    {
        if (!kMemoryLimitHolds)
            QSKIP("AddressSanitizer reserves more address space than the limit leaves");
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("m.tif")), HandMadeTiff(100000, 100000, 1, 0, 16));
        const ToolRun run = RunTool({QStringLiteral("import"), QStringLiteral("m.tif"), QStringLiteral("-o"),
                                     QStringLiteral("m.bmp"), QStringLiteral("--mask"), QStringLiteral("m.tm")},
                                    folder.folder(), LimitMemory(qint64(1) << 30));
        VerifyFailure(run, 1, QStringLiteral("quendral-tool: m.tif: Die TIFF-Datei ist beschädigt oder unvollständig"));
        QCOMPARE(folder.files(), QStringList{QStringLiteral("m.tif")});
    }

    void tiff_data()
    {
        QTest::addColumn<QList<TiffPage>>("pages");
        QTest::addColumn<ValueTransform>("transform");
        QList<double> wide;
        for (int i = 0; i < 40 * 20; ++i)
            wide << (i % 97) * 10.0;
        const QList<double> small{1.5, -2, 3, 4, 5, 6};
        QTest::newRow("float32 strips") << QList<TiffPage>{{3, 2, 32, SAMPLEFORMAT_IEEEFP, false, COMPRESSION_NONE, small}}
                                        << ValueTransform{};
        QTest::newRow("float64, deflate") << QList<TiffPage>{{3, 2, 64, SAMPLEFORMAT_IEEEFP, false, COMPRESSION_ADOBE_DEFLATE, small}}
                                          << ValueTransform{};
        QTest::newRow("uint16 tiles, LZW, raw values scaled")
            << QList<TiffPage>{{40, 20, 16, SAMPLEFORMAT_UINT, true, COMPRESSION_LZW, wide}} << ValueTransform{0.01, -273.15};
        QTest::newRow("int16 strips")
            << QList<TiffPage>{{3, 2, 16, SAMPLEFORMAT_INT, false, COMPRESSION_PACKBITS, {1, -2, 3, 4, 5, -32768}}}
                                      << ValueTransform{};
        QTest::newRow("uint8, two pages")
            << QList<TiffPage>{{3, 2, 8, SAMPLEFORMAT_UINT, false, COMPRESSION_NONE, {9, 9, 9, 9, 9, 9}},
                               {3, 2, 8, SAMPLEFORMAT_UINT, false, COMPRESSION_NONE, {1, 2, 3, 4, 5, 6}}}
            << ValueTransform{};
    }
    void tiff()
    {
        QFETCH(QList<TiffPage>, pages);
        QFETCH(ValueTransform, transform);
        TestFolder folder;
        QVERIFY(WriteTiff(folder.path(QStringLiteral("m.tif")), pages));
        try {
            const std::unique_ptr<MatrixReader> reader = OpenMatrixFile(folder.path(QStringLiteral("m.tif")), transform);
            QCOMPARE(reader->frameCount(), int(pages.size()));
            reader->frame(0);
            const TiffPage &last = pages.last();
            const TemperatureMatrix matrix = reader->frame(int(pages.size()) - 1);
            QCOMPARE(matrix.width(), last.width);
            QCOMPARE(matrix.height(), last.height);
            Floats expected;
            for (const double value : last.values)
                expected << transform(value);
            const QString mismatch = Mismatch(ValuesOf(matrix), expected, 1e-4);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        } catch (const Failure &failure) {
            QFAIL(qPrintable(failure.message()));
        }
    }

    void sixteenBitPng()
    {
        TestFolder folder;
        QImage raw(3, 2, QImage::Format_Grayscale16);
        const quint16 values[6] = {29315, 30315, 31315, 0, 65535, 27315};
        for (int y = 0; y < 2; ++y)
            std::memcpy(raw.scanLine(y), values + 3 * y, 6);
        QVERIFY(raw.save(folder.path(QStringLiteral("roh.png"))));
        const std::unique_ptr<MatrixReader> reader =
            OpenMatrixFile(folder.path(QStringLiteral("roh.png")), ValueTransform{0.01, -273.15});
        const QString mismatch = Mismatch(ValuesOf(reader->frame(0)), {20, 30, 40, -273.15f, 382.2f, 0}, 1e-3);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        QImage colour(2, 2, QImage::Format_RGB32);
        colour.fill(qRgb(1, 2, 3));
        QVERIFY(colour.save(folder.path(QStringLiteral("farbe.png"))));
        QVERIFY_THROWS_EXCEPTION(Failure, OpenMatrixFile(folder.path(QStringLiteral("farbe.png")), {}));
    }

    void eightBitPng()
    {
        TestFolder folder;
        QImage raw(3, 2, QImage::Format_Grayscale8);
        const uchar values[6] = {0, 1, 127, 128, 254, 255};
        for (int y = 0; y < 2; ++y)
            std::memcpy(raw.scanLine(y), values + 3 * y, 3);
        QVERIFY(raw.save(folder.path(QStringLiteral("grau.png"))));
        const QString path = folder.path(QStringLiteral("grau.png"));
        QString mismatch = Mismatch(ValuesOf(OpenMatrixFile(path, {})->frame(0)), {0, 1, 127, 128, 254, 255});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        mismatch = Mismatch(ValuesOf(OpenMatrixFile(path, ValueTransform{0.5, 10})->frame(0)),
                            {10, 10.5f, 73.5f, 74, 137, 137.5f});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void levelsAndTable_data()
    {
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<bool>("decimalPoint");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("decimals");    // the fewest that tell neighbours apart
        QTest::addColumn<QStringList>("entries");   // levels 0, 1, 127, 254, 255
        QTest::newRow("tenths") << 20.0 << 45.4 << false << "°C" << 1
                                << QStringList{"20,0 °C", "20,1 °C", "32,7 °C", "45,4 °C", "kein Eintrag (255)"};
        QTest::newRow("hundredths needed") << 20.0 << 40.0 << true << "K" << 2
                                           << QStringList{"20.00 K", "20.08 K", "30.00 K", "40.00 K", "kein Eintrag (255)"};
        QTest::newRow("wide range, one decimal the least") << -40.0 << 1500.0 << false << "°C" << 1
                                                           << QStringList{"-40,0 °C", "-33,9 °C", "730,0 °C", "1500,0 °C",
                                                                          "kein Eintrag (255)"};
        QTest::newRow("one temperature") << 36.6 << 36.6 << false << "" << 1
                                         << QStringList{"36,6", "36,6", "36,6", "36,6", "kein Eintrag (255)"};
    }
    void levelsAndTable()
    {
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(bool, decimalPoint);
        QFETCH(QString, unit);
        QFETCH(int, decimals);
        QFETCH(QStringList, entries);
        const LevelScale scale(TemperatureRange{lowest, highest});
        EntryFormat format;
        format.decimalPoint = decimalPoint;
        format.unit = unit;
        QCOMPARE(FewestDistinctDecimals(scale, format), decimals);
        format.decimals = decimals;
        const TableTexts texts = LevelTable(scale, format);
        QCOMPARE((QStringList{texts[0], texts[1], texts[127], texts[254], texts[255]}), entries);
    }

    // Long enough for the loop that takes many values at once and for its
    // tail, each kind of value in every position.
    // Five rounds of a pattern: sixteen values at a time and the rest one
    // by one. A range narrower than 1e-36 has more levels per degree than
    // a float holds; its values still spread over the levels.
    void quantising_data()
    {
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<Floats>("pattern");
        QTest::addColumn<QByteArray>("expected");   // the pattern's levels
        QTest::addColumn<int>("none");              // in the pattern
        QTest::addColumn<int>("clipped");
        QTest::newRow("0.1 a level") << 10.0 << 35.4
                                     << Floats{10, 10.04f, 10.06f, 35.4f, 22.7f, kNaN, -INFINITY, 9.9f, 35.5f, 1e30f, INFINITY}
                                     << QByteArray("\x00\x00\x01\xFE\x7F\xFF\xFF\x00\xFE\xFE\xFF", 11) << 3 << 3;
        QTest::newRow("a range of 5e-37") << 0.0 << 5e-37 << Floats{0, 2.5e-37f, 5e-37f, 1, -1, 1e-37f, 1e-45f}
                                          << QByteArray("\x00\x7F\xFE\xFE\x00\x33\x00", 7) << 0 << 2;
    }
    void quantising()
    {
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(Floats, pattern);
        QFETCH(QByteArray, expected);
        QFETCH(int, none);
        QFETCH(int, clipped);
        const LevelScale scale(TemperatureRange{lowest, highest});
        std::vector<float> values;
        QByteArray levels;
        for (int i = 0; i < 5; ++i) {
            values.insert(values.end(), pattern.begin(), pattern.end());
            levels += expected;
        }
        QByteArray quantised(levels.size(), '\x55');
        LevelScale::Counts counts;
        scale.quantise(values.data(), int(values.size()), reinterpret_cast<uchar *>(quantised.data()), counts);
        QCOMPARE(quantised.toHex(' '), levels.toHex(' '));
        QCOMPARE(counts.noTemperature, 5 * none);
        QCOMPARE(counts.clipped, 5 * clipped);
    }

    void rangeLeavesOutValuesWithoutTemperature()
    {
        auto rows = std::make_shared<FloatRows>(13, 2);
        const float values[26] = {kNaN, 5, INFINITY, 7, -INFINITY, 3.5f, 9, kNaN, 4, 4, 4, 4, 8.25f,
                                  6,    6, 6,        6, 6,         6,    6, 6,    6, 6, 6, -1e30f, -INFINITY};
        std::memcpy(rows->append(2), values, sizeof values);
        const std::optional<TemperatureRange> range = RangeOf(TemperatureMatrix(rows));
        QVERIFY(range);
        QCOMPARE(range->lowest, double(-1e30f));
        QCOMPARE(range->highest, 9.0);
        auto none = std::make_shared<FloatRows>(5, 1);
        std::fill_n(none->append(1), 5, kNaN);
        QVERIFY(!RangeOf(TemperatureMatrix(none)));
    }

    // The bitmap loads in the viewer's own loader as an indexed picture
    // with the grey levels as its colours, top row first, an odd width
    // padded.
    void bitmapOpensInTheViewer()
    {
        TestFolder folder;
        auto rows = std::make_shared<FloatRows>(5, 3);
        const float values[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, kNaN, 10, 11, 12, 13, 25.4f};
        std::memcpy(rows->append(3), values, sizeof values);
        const QString path = folder.path(QStringLiteral("bild.bmp"));
        {
            StagedFile file(path);
            WriteGreyBitmap(TemperatureMatrix(rows), LevelScale(TemperatureRange{0, 25.4}), file.device());
            file.finish();
            QVERIFY(!QFile::exists(path));
            file.publish();
        }
        QCOMPARE(folder.files(), QStringList{QStringLiteral("bild.bmp")});
        const Picture picture = LoadPicture(path);
        QVERIFY(picture.isBitmap());
        QCOMPARE(picture.image.format(), QImage::Format_Indexed8);
        QCOMPARE(picture.fileBitsPerPixel, 8);
        QCOMPARE(picture.image.colorCount(), 256);
        for (int grey = 0; grey < 256; ++grey)
            QCOMPARE(picture.image.color(grey), qRgb(grey, grey, grey));
        QCOMPARE(picture.image.size(), QSize(5, 3));
        const int expected[15] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 255, 100, 110, 120, 130, 254};
        for (int i = 0; i < 15; ++i)
            QCOMPARE(picture.image.pixelIndex(i % 5, i / 5), expected[i]);
    }

    // A picture large enough to be worked on by two threads: every row in
    // its place, the counts of both halves added, the range of all rows.
    void largePictureInTwoHalves()
    {
        constexpr int kWidth = 2049, kHeight = 2100;
        QVERIFY(qint64(kWidth) * kHeight >= kManyValues);
        auto rows = std::make_shared<FloatRows>(kWidth, kHeight);
        float *values = rows->append(kHeight);
        for (qint64 i = 0; i < qint64(kWidth) * kHeight; ++i)
            values[i] = i % 1009 == 0 ? kNaN : float((i * 7919) % 25400) / 1000.0f - 3.0f;
        values[qint64(kWidth) * 1500 + 17] = -7.5f;
        values[qint64(kWidth) * 20 + 2000] = 99.25f;
        const TemperatureMatrix matrix(rows);
        const std::optional<TemperatureRange> range = RangeOf(matrix);
        QVERIFY(range);
        QCOMPARE(range->lowest, -7.5);
        QCOMPARE(range->highest, 99.25);

        const LevelScale scale(TemperatureRange{-3, 22.4});
        QBuffer file;
        file.open(QIODevice::ReadWrite);
        const LevelScale::Counts counts = WriteGreyBitmap(matrix, scale, file);
        file.seek(0);
        const Picture picture = ReadBitmap(file);
        LevelScale::Counts expected;
        std::vector<uchar> row(kWidth);
        for (int y = 0; y < kHeight; ++y) {
            scale.quantise(matrix.row(y), kWidth, row.data(), expected);
            QVERIFY2(std::memcmp(picture.image.constScanLine(y), row.data(), kWidth) == 0, qPrintable(QString::number(y)));
        }
        QCOMPARE(counts.noTemperature, expected.noTemperature);
        QCOMPARE(counts.clipped, expected.clipped);
        QCOMPARE(counts.clipped, 2);
    }

    void stagedFileNeverPublishedLeavesNothing()
    {
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("alt.bmp")), "alt");
        {
            StagedFile file(folder.path(QStringLiteral("alt.bmp")));
            file.device().write("neu");
            file.finish();
        }
        QCOMPARE(folder.files(), QStringList{QStringLiteral("alt.bmp")});
        QCOMPARE(ReadBytes(folder.path(QStringLiteral("alt.bmp"))), QByteArray("alt"));
    }

    // Import, then export with the table: every pixel within half a step
    // (and the rounding of the entries) of what came in; none stays none.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("options");
        const Floats values = ThermalValues(41, 19);
        QTest::newRow("csv") << "kamera.csv" << CsvOf(values, 41) << QStringList();
        QTest::newRow("semicolon, decimal comma, table with points")
            << "kamera.txt" << CsvOf(values, 41, ';', ',') << QStringList{QStringLiteral("--decimal-point")};
        QTest::newRow("npy") << "kamera.npy"
                             << Npy("<f4", false, "(19, 41)",
                                    QByteArray(reinterpret_cast<const char *>(values.constData()), values.size() * 4))
                             << QStringList();
        QTest::newRow("csv, one decimal asked for") << "kamera.csv" << CsvOf(values, 41)
                                                    << QStringList{QStringLiteral("--decimals"), QStringLiteral("1")};
    }
    void roundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, options);
        TestFolder folder;
        WriteBytes(folder.path(name), bytes);
        const Floats input = ThermalValues(41, 19);
        const ToolRun import = RunTool(QStringList{QStringLiteral("import"), name, QStringLiteral("-o"),
                                                   QStringLiteral("bild.bmp"), QStringLiteral("--mask"),
                                                   QStringLiteral("bild.tm")}
                                           + options,
                                       folder.folder());
        QCOMPARE(import.err, QString());
        QCOMPARE(import.exitCode, 0);
        const ToolRun exported = RunTool({QStringLiteral("export"), QStringLiteral("bild.bmp"), QStringLiteral("--mask"),
                                          QStringLiteral("bild.tm"), QStringLiteral("-o"), QStringLiteral("zurueck.npy")},
                                         folder.folder());
        QCOMPARE(exported.exitCode, 0);

        double lowest = 1e9, highest = -1e9;
        for (const float value : input)
            if (!std::isnan(value)) {
                lowest = std::min(lowest, double(value));
                highest = std::max(highest, double(value));
            }
        const TableTexts table = LoadMaskFile(folder.path(QStringLiteral("bild.tm")));
        const int decimals = DecimalsOf(table[0]);
        QCOMPARE(decimals, options.contains(QStringLiteral("--decimals")) ? 1 : 2);
        const double step = (highest - lowest) / 254;
        const double bound = step / 2 + 0.5 * std::pow(10, -decimals) + 1e-5;
        const QString mismatch = Mismatch(NpyValues(ReadBytes(folder.path(QStringLiteral("zurueck.npy")))), input, bound);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // What the tool exports imports back: csv with either separator, tsv,
    // npy and tif.
    void ownExportsImportBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("csv") << "t.csv" << QStringList();
        QTest::newRow("csv, decimal comma") << "t.csv" << QStringList{QStringLiteral("--decimal-comma")};
        QTest::newRow("tsv") << "t.tsv" << QStringList();
        QTest::newRow("npy") << "t.npy" << QStringList();
        QTest::newRow("tif") << "t.tif" << QStringList();
    }
    void ownExportsImportBack()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        TestFolder folder;
        // A picture whose grey levels 0 to 199 read 0,0 to 19,9 °C; its
        // last column, white, has no temperature.
        QImage picture = GreyPicture(7, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                picture.setPixel(x, y, x == 6 ? 255 : uint(y * 37 + x * 5));
        QVERIFY(WriteBmp(folder.path(QStringLiteral("quelle.bmp")), picture));
        const auto tool = [&](const QStringList &arguments) { return RunTool(arguments, folder.folder()); };
        QCOMPARE(tool({QStringLiteral("mask"), QStringLiteral("fill"), QStringLiteral("0=0"), QStringLiteral("199=19,9"),
                       QStringLiteral("-o"), QStringLiteral("quelle.tm")})
                     .exitCode,
                 0);
        QCOMPARE(tool({QStringLiteral("export"), QStringLiteral("quelle.bmp"), QStringLiteral("--mask"),
                       QStringLiteral("quelle.tm"), QStringLiteral("-o"), QStringLiteral("quelle.npy")})
                     .exitCode,
                 0);
        QCOMPARE(tool(QStringList{QStringLiteral("export"), QStringLiteral("quelle.bmp"), QStringLiteral("--mask"),
                                  QStringLiteral("quelle.tm"), QStringLiteral("-o"), name}
                      + options)
                     .exitCode,
                 0);
        const ToolRun import = tool({QStringLiteral("import"), name, QStringLiteral("-o"), QStringLiteral("bild.bmp"),
                                     QStringLiteral("--mask"), QStringLiteral("bild.tm")});
        QCOMPARE(import.err, QString());
        QCOMPARE(import.exitCode, 0);
        QVERIFY2(import.out.contains(QStringLiteral(" 7 × 5 Pixel, 5 ohne Temperatur, 0 abgeschnitten")),
                 qPrintable(import.out));
        QCOMPARE(tool({QStringLiteral("export"), QStringLiteral("bild.bmp"), QStringLiteral("--mask"),
                       QStringLiteral("bild.tm"), QStringLiteral("-o"), QStringLiteral("zurueck.npy")})
                     .exitCode,
                 0);
        // 0 to 17,3 °C in 254 steps of 0,0681: within 0,0341 + 0,005.
        const QString mismatch = Mismatch(NpyValues(ReadBytes(folder.path(QStringLiteral("zurueck.npy")))),
                                          NpyValues(ReadBytes(folder.path(QStringLiteral("quelle.npy")))), 0.0391);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Several inputs: one scale over all of them, the pictures in a
    // folder under their inputs' names, the report, the same result on
    // one thread or several.
    void severalInputsShareOneScale()
    {
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("IR_0001.csv")), "20;21\n22;\n");
        WriteBytes(folder.path(QStringLiteral("IR_0002.csv")), "30,5\t25,4\n25,4\t25,4\n");
        QByteArray firstTable;
        for (const QString &jobs : {QStringLiteral("1"), QStringLiteral("2")}) {
            const QString out = QStringLiteral("aus") + jobs;
            const ToolRun run = RunTool({QStringLiteral("import"), QStringLiteral("IR_0001.csv"),
                                         QStringLiteral("IR_0002.csv"), QStringLiteral("-o"), out, QStringLiteral("--mask"),
                                         out + QStringLiteral(".tm"), QStringLiteral("-j"), jobs},
                                        folder.folder());
            QCOMPARE(run.err, QString());
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.out,
                     QStringLiteral("Bereich: 20 °C bis 30,5 °C (kleinste und größte Temperatur der Eingaben)\n"
                                    "Stufe: 0,0413 °C, größter Fehler: 0,0207 °C (halbe Stufe), Einträge mit 2 "
                                    "Nachkommastellen\n"
                                    "IR_0001.csv → %1/IR_0001.bmp: 2 × 2 Pixel, 1 ohne Temperatur, 0 abgeschnitten\n"
                                    "IR_0002.csv → %1/IR_0002.bmp: 2 × 2 Pixel, 0 ohne Temperatur, 0 abgeschnitten\n")
                         .arg(out));
            QCOMPARE(FilesIn(folder.path(out)), (QStringList{QStringLiteral("IR_0001.bmp"), QStringLiteral("IR_0002.bmp")}));
            const QImage second = LoadPicture(folder.path(out + QStringLiteral("/IR_0002.bmp"))).image;
            QCOMPARE(second.pixelIndex(0, 0), 254);
            QCOMPARE(second.pixelIndex(1, 0), 131);   // 25,4 °C: 5,4 / (10,5 / 254) = 130,6
            const QByteArray table = ReadBytes(folder.path(out + QStringLiteral(".tm")));
            QVERIFY(table.startsWith("20,00 \xb0" "C\r\n20,04 \xb0" "C\r\n"));
            if (!firstTable.isEmpty())
                QCOMPARE(table, firstTable);
            firstTable = table;
        }
    }

    void rangeGivenClipsAndCounts()
    {
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("m.csv")), "5,10\n37,50\n");
        const ToolRun run = RunTool({QStringLiteral("import"), QStringLiteral("m.csv"), QStringLiteral("-o"),
                                     QStringLiteral("m.bmp"), QStringLiteral("--mask"), QStringLiteral("m.tm"),
                                     QStringLiteral("--min"), QStringLiteral("10"), QStringLiteral("--max"),
                                     QStringLiteral("35,4"), QStringLiteral("--unit"), QStringLiteral("K")},
                                    folder.folder());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Bereich: 10 K bis 35,4 K (--min/--max)\n"
                                         "Stufe: 0,1 K, größter Fehler: 0,05 K (halbe Stufe), Einträge mit 1 "
                                         "Nachkommastellen\n"
                                         "m.csv → m.bmp: 2 × 2 Pixel, 0 ohne Temperatur, 3 abgeschnitten\n"));
        const QImage image = LoadPicture(folder.path(QStringLiteral("m.bmp"))).image;
        QCOMPARE((QList<int>{image.pixelIndex(0, 0), image.pixelIndex(1, 0), image.pixelIndex(0, 1), image.pixelIndex(1, 1)}),
                 (QList<int>{0, 0, 254, 254}));
    }

    void frames_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<QString>("report");   // a line of standard output
        QTest::newRow("the first, said so") << QStringList() << "f.bmp" << QStringList{"f.bmp"}
                                            << "film.npy: 3 Bilder in der Datei, eingelesen ist das erste (--frame N "
                                               "oder --frame all)";
        QTest::newRow("the second") << QStringList{"--frame", "2"} << "f.bmp" << QStringList{"f.bmp"}
                                    << "film.npy → f.bmp: 2 × 1 Pixel, 0 ohne Temperatur, 0 abgeschnitten";
        QTest::newRow("into a folder named") << QStringList() << "f/" << QStringList{"f/film.bmp"}
                                             << "film.npy → f/film.bmp: 2 × 1 Pixel, 0 ohne Temperatur, 0 abgeschnitten";
        QTest::newRow("all") << QStringList{"--frame", "all"} << "f"
                             << QStringList{"f/film_0001.bmp", "f/film_0002.bmp", "f/film_0003.bmp"}
                             << "film.npy → f/film_0003.bmp: 2 × 1 Pixel, 0 ohne Temperatur, 0 abgeschnitten";
    }
    void frames()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, output);
        QFETCH(QStringList, pictures);
        QFETCH(QString, report);
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("film.npy")),
                   Npy("<f4", false, "(3, 1, 2)", Samples<float>({10, 11, 20, 21, 30, 31}, false)));
        const ToolRun run = RunTool(QStringList{QStringLiteral("import"), QStringLiteral("film.npy"), QStringLiteral("-o"),
                                                output, QStringLiteral("--mask"), QStringLiteral("f.tm")}
                                        + options,
                                    folder.folder());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.split(u'\n').contains(report), qPrintable(run.out));
        for (const QString &picture : pictures)
            QVERIFY2(LoadPicture(folder.path(picture)).isBitmap(), qPrintable(picture));
        // The table spans what was taken: frame 2 alone reads 20 to 21 °C.
        const TableTexts table = LoadMaskFile(folder.path(QStringLiteral("f.tm")));
        const QString lowest = options.value(1) == u"2" ? QStringLiteral("20,0") : QStringLiteral("10,0");
        QVERIFY2(table[0].startsWith(lowest), qPrintable(table[0]));
    }

    // A run that fails writes nothing: no picture, no table, no folder,
    // no temporary file, and an existing file stays as it was.
    void failedRunsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");   // the one line of standard error
        const QString tool = QStringLiteral("quendral-tool: ");
        QTest::newRow("an input with a word")
            << QStringList{"gut.csv", "kaputt.csv", "-o", "aus", "--mask", "neu.tm"}
            << tool + "kaputt.csv: Zeile 2, Spalte 1: \"x\" ist keine Zahl";
        QTest::newRow("an input with a word, range given")
            << QStringList{"gut.csv", "kaputt.csv", "-o", "aus", "--mask", "neu.tm", "--min", "0", "--max", "9"}
            << tool + "kaputt.csv: Zeile 2, Spalte 1: \"x\" ist keine Zahl";
        QTest::newRow("a missing input") << QStringList{"fehlt.csv", "-o", "neu.bmp", "--mask", "neu.tm"}
                                         << tool + "fehlt.csv: Datei nicht gefunden";
        QTest::newRow("no temperature") << QStringList{"leer.npy", "-o", "neu.bmp", "--mask", "neu.tm"}
                                        << tool + "leer.npy: Die Matrix hat keine einzige Temperatur";
        QTest::newRow("no such frame") << QStringList{"gut.csv", "-o", "neu.bmp", "--mask", "neu.tm", "--frame", "2"}
                                       << tool + "gut.csv: Die Datei hat 1 Bild(er), Bild 2 gibt es nicht";
        QTest::newRow("existing table") << QStringList{"gut.csv", "-o", "neu.bmp", "--mask", "alt.tm"}
                                        << tool + "alt.tm: Datei existiert bereits (--force überschreibt sie)";
        QTest::newRow("existing picture") << QStringList{"gut.csv", "-o", "alt.bmp", "--mask", "neu.tm"}
                                          << tool + "alt.bmp: Datei existiert bereits (--force überschreibt sie)";
        QTest::newRow("a file where the folder goes")
            << QStringList{"gut.csv", "leer.npy", "-o", "alt.bmp", "--mask", "neu.tm"}
            << tool + "alt.bmp: Ist eine Datei, kein Ordner; mehrere Bilder brauchen einen Ordner";
    }
    void failedRunsWriteNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("gut.csv")), "1,2\n3,4\n");
        WriteBytes(folder.path(QStringLiteral("kaputt.csv")), "1,2\nx,4\n");
        WriteBytes(folder.path(QStringLiteral("leer.npy")), Npy("<f4", false, "(1, 2)", Samples<float>({NAN, NAN}, false)));
        WriteBytes(folder.path(QStringLiteral("alt.tm")), "alt");
        WriteBytes(folder.path(QStringLiteral("alt.bmp")), "alt");
        const QStringList before = folder.files();
        const ToolRun run = RunTool(QStringList{QStringLiteral("import")} + arguments, folder.folder());
        QCOMPARE(run.err, message + u'\n');
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
        QCOMPARE(folder.files(), before);
        QVERIFY(!QFileInfo::exists(folder.path(QStringLiteral("aus"))));
        QCOMPARE(ReadBytes(folder.path(QStringLiteral("alt.bmp"))), QByteArray("alt"));
        QCOMPARE(ReadBytes(folder.path(QStringLiteral("alt.tm"))), QByteArray("alt"));
    }

    void forceReplaces()
    {
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("m.csv")), "1,2\n3,4\n");
        WriteBytes(folder.path(QStringLiteral("m.bmp")), "alt");
        WriteBytes(folder.path(QStringLiteral("m.tm")), "alt");
        const ToolRun run = RunTool({QStringLiteral("import"), QStringLiteral("m.csv"), QStringLiteral("-o"),
                                     QStringLiteral("m.bmp"), QStringLiteral("--mask"), QStringLiteral("m.tm"),
                                     QStringLiteral("--force")},
                                    folder.folder());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(LoadPicture(folder.path(QStringLiteral("m.bmp"))).isBitmap());
        QCOMPARE(LoadMaskFile(folder.path(QStringLiteral("m.tm")))[254], QStringLiteral("4,00 °C"));
        QCOMPARE(folder.files(), (QStringList{QStringLiteral("m.bmp"), QStringLiteral("m.csv"), QStringLiteral("m.tm")}));
    }

    void commandLineErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");   // the first line of standard error
        const QString tool = QStringLiteral("quendral-tool: ");
        const QStringList base{"m.csv", "-o", "m.bmp", "--mask", "m.tm"};
        QTest::newRow("no input") << QStringList{"-o", "m.bmp", "--mask", "m.tm"} << tool + "Keine Matrixdatei angegeben";
        QTest::newRow("no output") << QStringList{"m.csv", "--mask", "m.tm"} << tool + "-o AUSGABE fehlt";
        QTest::newRow("no table") << QStringList{"m.csv", "-o", "m.bmp"} << tool + "--mask fehlt";
        QTest::newRow("min alone") << base + QStringList{"--min", "3"} << tool + "--min und --max gehören zusammen";
        QTest::newRow("min not below max") << base + QStringList{"--min", "3", "--max", "3,0"}
                                           << tool + "--min muss unter --max liegen";
        QTest::newRow("min not a number") << base + QStringList{"--min", "kalt", "--max", "3"}
                                          << tool + "--min braucht eine Temperatur (Zahl mit \",\" oder \".\"), nicht \"kalt\"";
        QTest::newRow("frame 0") << base + QStringList{"--frame", "0"}
                                 << tool + "--frame braucht eine Bildnummer ab 1 oder all, nicht \"0\"";
        QTest::newRow("one picture, not a bitmap") << QStringList{"m.csv", "-o", "m.png", "--mask", "m.tm"}
                                                   << tool + "Ein Bild wird eine .bmp-Datei: -o m.png endet nicht auf .bmp";
        QTest::newRow("two inputs, one name") << QStringList{"m.csv", "a/m.npy", "-o", "aus", "--mask", "m.tm"}
                                              << tool + "Zwei Eingaben ergäben dieselbe Ausgabe aus/m.bmp";
        QTest::newRow("too many decimals") << base + QStringList{"--decimals", "10"}
                                           << tool + "--decimals braucht eine ganze Zahl von 0 bis 9, nicht \"10\"";
    }
    void commandLineErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        TestFolder folder;
        const ToolRun run = RunTool(QStringList{QStringLiteral("import")} + arguments, folder.folder());
        VerifyFailure(run, 2, message);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(run.err.contains(QStringLiteral("Aufruf: quendral-tool import MATRIX...")), qPrintable(run.err));
        QCOMPARE(folder.files(), QStringList());
    }

    void helpListsTheFormats()
    {
        TestFolder folder;
        const ToolRun run = RunTool({QStringLiteral("import"), QStringLiteral("--help")}, folder.folder());
        QCOMPARE(run.exitCode, 0);
        for (const QString &format : {QStringLiteral(".csv"), QStringLiteral(".asc"), QStringLiteral(".npy"),
                                      QStringLiteral(".tiff"), QStringLiteral(".png"), QStringLiteral("--scale")})
            QVERIFY2(run.out.contains(format), qPrintable(format));
        const ToolRun tool = RunTool({QStringLiteral("--help")}, folder.folder());
        QVERIFY(tool.out.contains(QStringLiteral("  import MATRIX... -o AUSGABE --mask MASKE.tm")));
    }

    // The recipe of the README: an inspection split into shards by GNU
    // parallel, every shard given the same --min/--max, writes one table
    // byte for byte, the same as one run over all files.
    void shardsWriteOneTable()
    {
        const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
        QVERIFY2(!parallel.isEmpty(), "parallel (GNU parallel) fehlt: scripts/install-deps test");
        TestFolder folder;
        QStringList inputs;
        for (int i = 1; i <= 6; ++i) {
            const QString name = QStringLiteral("IR_%1.csv").arg(i, 4, 10, QChar(u'0'));
            WriteBytes(folder.path(name), QByteArray::number(10 + i) + ";20\n" + QByteArray::number(30 - i) + ";25,5\n");
            inputs << name;
        }
        QProcess shards;
        shards.setWorkingDirectory(folder.folder());
        shards.start(QStringLiteral("bash"),
                     {QStringLiteral("-c"),
                      QStringLiteral("ls IR_*.csv | parallel --will-cite -j 2 -N 2 '%1' import {} -o bilder/ --mask "
                                     "teil{#}.tm --min 0 --max 50 -j 1 >/dev/null")
                          .arg(ToolProgram())});
        QVERIFY(shards.waitForFinished(120000));
        QCOMPARE(QString::fromUtf8(shards.readAllStandardError()), QString());
        QCOMPARE(shards.exitCode(), 0);
        const ToolRun whole = RunTool(QStringList{QStringLiteral("import")} + inputs
                                          + QStringList{QStringLiteral("-o"), QStringLiteral("alle"),
                                                        QStringLiteral("--mask"), QStringLiteral("alle.tm"),
                                                        QStringLiteral("--min"), QStringLiteral("0"),
                                                        QStringLiteral("--max"), QStringLiteral("50")},
                                      folder.folder());
        QCOMPARE(whole.exitCode, 0);
        const QByteArray table = ReadBytes(folder.path(QStringLiteral("alle.tm")));
        QCOMPARE(table.count("\r\n"), 256);
        for (int shard = 1; shard <= 3; ++shard)
            QCOMPARE(ReadBytes(folder.path(QStringLiteral("teil%1.tm").arg(shard))), table);
        const QStringList pictures = FilesIn(folder.path(QStringLiteral("bilder")));
        QCOMPARE(pictures.size(), 6);
        QCOMPARE(pictures, FilesIn(folder.path(QStringLiteral("alle"))));
        for (const QString &picture : pictures)
            QCOMPARE(ReadBytes(folder.path(QStringLiteral("bilder/") + picture)),
                     ReadBytes(folder.path(QStringLiteral("alle/") + picture)));
    }
};

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
