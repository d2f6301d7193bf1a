// The TIFF reader: sample types, strips and tiles, compression, pages.
#include "formats/MatrixReader.h"
#include "support/MaskFiles.h"
#include "support/MatrixFiles.h"
#include "support/TestFolder.h"

#include <QtTest>

// Reads TIFF files of several sample types, layouts and compressions through both openings and
// compares size and values, then checks the messages for damaged and foreign content. Readable
// cases are written with WriteTiff into a folder and read back as bytes; damaged ones are put
// together by HandMadeTiff, whose undamaged form is read as well.
class TestImportTiff : public QObject
{
    Q_OBJECT

private slots:
    void tiff_data()
    {
        QTest::addColumn<QList<TiffPage>>("pages");
        QTest::addColumn<ValueTransform>("transform");
        QList<double> wide;
        // The 800 values from 0 to 960 repeat after 97 and not after the width of 40, so
        // neighbouring rows differ and a misplaced tile shows.
        for (int i = 0; i < 40 * 20; ++i)
            wide << (i % 97) * 10.0;
        const QList<double> small{1.5, -2, 3, 4, 5, 6};
        QTest::newRow("float32 strips") << QList<TiffPage>{{3, 2, 32, SAMPLEFORMAT_IEEEFP, false, COMPRESSION_NONE, small}}
                                        << ValueTransform{};
        QTest::newRow("float64, deflate") << QList<TiffPage>{{3, 2, 64, SAMPLEFORMAT_IEEEFP, false, COMPRESSION_ADOBE_DEFLATE, small}}
                                          << ValueTransform{};
        QTest::newRow("uint16 tiles, LZW, raw values scaled")
            << QList<TiffPage>{{40, 20, 16, SAMPLEFORMAT_UINT, true, COMPRESSION_LZW, wide}} << ValueTransform{0.01, -273.15};
        // -32768 is the lowest signed 16-bit value and would come out as 32768 if the sign were
        // lost.
        QTest::newRow("int16 strips")
            << QList<TiffPage>{{3, 2, 16, SAMPLEFORMAT_INT, false, COMPRESSION_PACKBITS, {1, -2, 3, 4, 5, -32768}}}
                                      << ValueTransform{};
        // The first page holds nines only, so values taken from the wrong page cannot match.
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
        const QByteArray bytes = ReadBytes(folder.path(QStringLiteral("m.tif")));
        ForBothOpenings(bytes, QStringLiteral("m.tif"), transform, [&](MatrixReader &reader, const char *how) {
            QCOMPARE(reader.frameCount(), int(pages.size()));
            // Reading the first frame before the last makes the reader move between pages; with
            // one page it reads the same frame twice.
            reader.frame(0);
            const TiffPage &last = pages.last();
            const TemperatureMatrix matrix = reader.frame(int(pages.size()) - 1);
            QCOMPARE(matrix.width(), last.width);
            QCOMPARE(matrix.height(), last.height);
            Floats expected;
            // The pages hold raw values, so the expected ones pass through the same transform: in
            // the scaled case 960 becomes 9.6 - 273.15 = -263.55.
            for (const double value : last.values)
                expected << transform(value);
            const QString mismatch = Mismatch(ValuesOf(matrix), expected, 1e-4);
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(how), mismatch)));
        });
    }

    // A damaged TIFF says so before anything the size of its picture is
    // allocated: strips missing from its arrays, or lying past its end.
    void damagedTiff_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Four strips make the file whole in handMadeTiffReads; here two are listed for the same 3
        // x 4 picture.
        QTest::newRow("strip arrays shorter than the strips") << HandMadeTiff(3, 4, 2);
        QTest::newRow("a strip past the end") << HandMadeTiff(3, 4, 4, 1000);
        QTest::newRow("a strip past the end, 16 bits") << HandMadeTiff(3, 4, 4, 1000, 16);
        // These 250 million pixels would take about 1 GB as 32-bit floats.
        QTest::newRow("one strip listed for a picture of 1000 x 250000") << HandMadeTiff(1000, 250000, 1);
    }
    void damagedTiff()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(FailureOfReading(bytes, QStringLiteral("m.tif")),
                 QStringLiteral("Die TIFF-Datei ist beschädigt oder unvollständig"));
    }

    // The same hand-made file whole reads as it was written, so the cases
    // above fail for their damage only.
    void handMadeTiffReads()
    {
        ForBothOpenings(HandMadeTiff(3, 4, 4), QStringLiteral("m.tif"), {}, [](MatrixReader &reader, const char *how) {
            const TemperatureMatrix matrix = reader.frame(0);
            QCOMPARE(matrix.width(), 3);
            QCOMPARE(matrix.height(), 4);
            const QString mismatch = Mismatch(ValuesOf(matrix), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(how), mismatch)));
        });
    }

    void notATiff()
    {
        // The length is given because the text holds a zero byte, where a plain C string would
        // end. Its first four bytes are a proper little-endian TIFF signature, so the reader has
        // to notice that nothing usable follows.
        QCOMPARE(FailureOfReading(QByteArray("II*\0garbage", 11), QStringLiteral("m.tif")),
                 QStringLiteral("Keine lesbare TIFF-Datei"));
    }
};

QTEST_GUILESS_MAIN(TestImportTiff)
#include "tst_import_tiff.moc"
