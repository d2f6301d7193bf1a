/*
 * Checks TakeColourCensus on pictures built in memory, without files or windows. The helpers make
 * small indexed, 1-bit and direct-colour pictures; census_data pairs each with the expected number
 * of distinct colours, the grey-only flag and the lowest, highest and mean grey, and census runs
 * once per row to compare them. A separate test puts the whole 24-bit colour range into one
 * picture.
 */
#include "analysis/ColourCensus.h"

#include <QtTest>

namespace {

// Entry i is the grey i, so with this table a pixel's index is also its grey value.
QList<QRgb> GreyTable()
{
    QList<QRgb> table;
    for (int grey = 0; grey < 256; ++grey)
        table.append(qRgb(grey, grey, grey));
    return table;
}

// An 8-bit indexed picture filled row by row with the given indexes.
QImage Indexed(int width, int height, const QList<QRgb> &table, const QList<int> &indexes)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(table);
    // The bytes are written directly because setPixel refuses an index outside the colour table,
    // which one row of census_data needs. The constructor leaves the pixels uninitialised, so the
    // list must hold width * height values. With width 4, i = 5 lands in row 1, column 1.
    for (int i = 0; i < indexes.size(); ++i)
        image.scanLine(i / width)[i % width] = uchar(indexes[i]);
    return image;
}

// A true-colour picture of the given format filled row by row.
QImage Direct(QImage::Format format, int width, int height, const QList<QRgb> &pixels)
{
    QImage image(width, height, format);
    for (int i = 0; i < pixels.size(); ++i)
        image.setPixel(i % width, i / width, pixels[i]);
    return image;
}

// One row of 1-bit pixels, where 0 is black and 1 is white.
QImage Mono(const QList<int> &bits)
{
    QImage image(int(bits.size()), 1, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int x = 0; x < bits.size(); ++x)
        image.setPixel(x, 0, uint(bits[x]));
    return image;
}

// One column of 130 rows, row y grey y: more rows than one conversion band.
QImage TallGreyColumn(QImage::Format format)
{
    QImage image(1, 130, format);
    for (int y = 0; y < 130; ++y)
        image.setPixel(0, y, qRgb(y, y, y));
    return image;
}

} // namespace

class TestColourCensus : public QObject
{
    Q_OBJECT

private slots:
    void census_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("colours");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::addColumn<double>("mean");

        // A grey table with one red entry. Whether a picture with it counts as grey depends on
        // whether some pixel uses index 3.
        QList<QRgb> greyWithRed = GreyTable();
        greyWithRed[3] = qRgb(255, 0, 0);

        QTest::newRow("null picture") << QImage() << 0 << false << 0 << 0 << 0.0;
        // Three pixels of 10, three of 20 and two of 200 add up to 490, and 490 / 8 = 61.25.
        QTest::newRow("indexed grey")
            << Indexed(4, 2, GreyTable(), {10, 10, 20, 200, 10, 20, 20, 200}) << 3 << true << 10 << 200 << 61.25;
        // Indexes 0 and 1 hold the same colour and must count once. The pixels read 5, 5, 9, 5, so
        // the mean is 24 / 4 = 6.
        QTest::newRow("indexed, one colour under two indexes")
            << Indexed(2, 2, {qRgb(5, 5, 5), qRgb(5, 5, 5), qRgb(9, 9, 9)}, {0, 1, 2, 0}) << 2 << true << 5 << 9
            << 6.0;
        QTest::newRow("indexed, colour entry not used")
            << Indexed(2, 1, greyWithRed, {0, 255}) << 2 << true << 0 << 255 << 127.5;
        QTest::newRow("indexed, colour entry used")
            << Indexed(3, 1, greyWithRed, {0, 3, 3}) << 2 << false << 0 << 0 << 0.0;
        QTest::newRow("indexed, index beyond the table reads black")
            << Indexed(2, 1, {qRgb(50, 50, 50), qRgb(60, 60, 60)}, {0, 7}) << 2 << true << 0 << 50 << 25.0;
        QTest::newRow("1 bit") << Mono({1, 1, 0}) << 2 << true << 0 << 255 << 170.0;
        QTest::newRow("24 bit colour")
            << Direct(QImage::Format_RGB888, 3, 2,
                      {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(7, 7, 7), qRgb(0, 0, 255), qRgb(0, 0, 0), qRgb(0, 0, 1)})
            << 5 << false << 0 << 0 << 0.0;
        QTest::newRow("24 bit grey")
            << Direct(QImage::Format_RGB888, 2, 2,
                      {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(100, 100, 100)})
            << 3 << true << 0 << 255 << 88.75;
        // Neighbouring colours that fall into different words of the set.
        QTest::newRow("24 bit, colours one apart")
            << Direct(QImage::Format_RGB888, 3, 2,
                      {qRgb(0, 0, 63), qRgb(0, 0, 64), qRgb(0, 0, 63), qRgb(0, 0, 0), qRgb(255, 255, 255),
                       qRgb(255, 255, 254)})
            << 5 << false << 0 << 0 << 0.0;
        QTest::newRow("32 bit, alpha ignored")
            << Direct(QImage::Format_ARGB32, 2, 1, {qRgba(10, 10, 10, 255), qRgba(10, 10, 10, 0)}) << 1 << true << 10
            << 10 << 10.0;
        // The greys 0 to 129 add up to 8385, and 8385 / 130 = 64.5.
        QTest::newRow("other format, several bands")
            << TallGreyColumn(QImage::Format_RGBX8888) << 130 << true << 0 << 129 << 64.5;
    }
    void census()
    {
        QFETCH(QImage, image);
        QFETCH(int, colours);
        QFETCH(bool, grey);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(double, mean);

        const ColourCensus census = TakeColourCensus(image);
        QCOMPARE(census.colourCount, colours);
        QCOMPARE(census.greyOnly, grey);
        // The grey values are compared only for grey pictures, so the zeros in the other rows are
        // fillers.
        if (grey) {
            QCOMPARE(int(census.lowestGrey), lowest);
            QCOMPARE(int(census.highestGrey), highest);
            QCOMPARE(census.meanGrey, mean);
        }
    }

    // Every one of the 2^24 colours once: each bit of the set is reached.
    void censusOfEveryColour()
    {
        QImage image(4096, 4096, QImage::Format_RGB888);
        for (int y = 0; y < 4096; ++y) {
            uchar *pixel = image.scanLine(y);
            for (int x = 0; x < 4096; ++x, pixel += 3) {
                // The row gives the upper 12 bits and the column the lower 12, so no colour
                // repeats. Row 1, column 2 is 4098, or 0x001002, stored as red 0, green 16, blue
                // 2.
                const uint32_t colour = uint32_t(y) * 4096 + uint32_t(x);
                pixel[0] = uchar(colour >> 16);
                pixel[1] = uchar(colour >> 8);
                pixel[2] = uchar(colour);
            }
        }
        const ColourCensus census = TakeColourCensus(image);
        QCOMPARE(census.colourCount, 1 << 24);
        QVERIFY(!census.greyOnly);
    }
};

QTEST_MAIN(TestColourCensus)
#include "tst_colourcensus.moc"
