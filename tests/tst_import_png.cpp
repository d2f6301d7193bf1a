// The PNG reader: grey pictures of 16 and 8 bits, and what is no such.
#include "formats/MatrixReader.h"
#include "support/MatrixFiles.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>
#include <cstring>

namespace {

// Builds small grey pictures in memory, encodes them as PNG bytes and checks what the reader makes
// of them. ForBothOpenings takes those bytes with a file name and a transform and hands the check
// a reader and a text naming the opening, which goes in front of a mismatch. Content that must be
// refused goes through FailureOfReading instead, where the exact German message is compared.
QByteArray PngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestImportPng : public QObject
{
    Q_OBJECT

private slots:
    void sixteenBitPng()
    {
        QImage raw(3, 2, QImage::Format_Grayscale16);
        const quint16 values[6] = {29315, 30315, 31315, 0, 65535, 27315};
        // Rows are copied one at a time because QImage pads scan lines to four bytes: three 16-bit
        // pixels take 6 bytes of an 8-byte line.
        for (int y = 0; y < 2; ++y)
            std::memcpy(raw.scanLine(y), values + 3 * y, 6);
        ForBothOpenings(PngOf(raw), QStringLiteral("roh.png"), ValueTransform{0.01, -273.15},
                        [](MatrixReader &reader, const char *how) {
                            // With scale 0.01 and offset -273.15 the raw 29315 becomes 293.15 -
                            // 273.15 = 20, and 65535 becomes 382.2.
                            const QString mismatch =
                                Mismatch(ValuesOf(reader.frame(0)), {20, 30, 40, -273.15f, 382.2f, 0}, 1e-3);
                            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(how), mismatch)));
                        });

        QImage colour(2, 2, QImage::Format_RGB32);
        colour.fill(qRgb(1, 2, 3));
        QCOMPARE(FailureOfReading(PngOf(colour), QStringLiteral("farbe.png")),
                 QStringLiteral("Das PNG ist kein Graustufenbild mit einem Kanal"));
    }

    void eightBitPng_data()
    {
        QTest::addColumn<ValueTransform>("transform");
        QTest::addColumn<Floats>("values");
        QTest::newRow("as they are") << ValueTransform{} << Floats{0, 1, 127, 128, 254, 255};
        // Level 127 gives 127 * 0.5 + 10 = 73.5.
        QTest::newRow("scaled") << ValueTransform{0.5, 10} << Floats{10, 10.5f, 73.5f, 74, 137, 137.5f};
    }
    void eightBitPng()
    {
        QFETCH(ValueTransform, transform);
        QFETCH(Floats, values);
        QImage raw(3, 2, QImage::Format_Grayscale8);
        const uchar levels[6] = {0, 1, 127, 128, 254, 255};
        // Three pixels take 3 bytes of a 4-byte line here, so a single copy of all six would
        // misplace the second row.
        for (int y = 0; y < 2; ++y)
            std::memcpy(raw.scanLine(y), levels + 3 * y, 3);
        ForBothOpenings(PngOf(raw), QStringLiteral("grau.png"), transform, [&](MatrixReader &reader, const char *how) {
            const QString mismatch = Mismatch(ValuesOf(reader.frame(0)), values);
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(how), mismatch)));
        });
    }

    // Text named .png: no content says otherwise, so the PNG reader says
    // what it is not.
    void notAPng()
    {
        QCOMPARE(FailureOfReading("1,2\n", QStringLiteral("m.png")), QStringLiteral("Keine lesbare PNG-Datei"));
    }
};

QTEST_GUILESS_MAIN(TestImportPng)
#include "tst_import_png.moc"
