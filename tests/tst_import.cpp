// `quendral-tool import` run as a user runs it, the grey levels and their
// table, the bitmap the viewer opens, the choice of a file's reader and
// what the mapping readers share, a file that shrinks under them (the
// readers of each format have tests of their own: tst_import_*).
#include "analysis/LevelTable.h"
#include "formats/GreyBitmapWriter.h"
#include "formats/MatrixFormats.h"
#include "formats/StagedFile.h"
#include "model/BitmapLoader.h"
#include "model/Failure.h"
#include "model/MaskTransfer.h"
#include "support/ImageFiles.h"
#include "support/MaskFiles.h"
#include "support/MatrixFiles.h"
#include "support/TestFolder.h"
#include "support/ToolRun.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <functional>

namespace {

// A thermographer's matrix: a warm spot over a gradient, some pixels
// without a temperature, values not on any grid.
Floats ThermalValues(int width, int height)
{
    // Fills the matrix row by row, since the index y * width + x is what the exporters and
    // Mismatch() are compared on. With 41 by 19 values the lowest is about 19.66 at x = 0, y = 18
    // and the highest about 38.64 at the peak x = 20, y = 9, so a level is about 0.0747 wide. The
    // pixel at 0, 0 is NaN, so the first value of the first row has no temperature. The result
    // depends on the size alone, which lets a test compute it again instead of passing it along.
    Floats values;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            values << ((x + 3 * y) % 17 == 0 ? kNaN
                                              : float(21.3 + 0.173 * x - 0.091 * y
                                                      + 14.7 * std::exp(-((x - 20) * (x - 20) + (y - 9) * (y - 9)) / 40.0)));
    return values;
}

// Writes a missing value as an empty field, so a row keeps its width - 1 separators whatever it
// holds. Values are rounded to four decimals, so what a reader gets back is not quite the float
// that went in; roundTrip() allows for that when it measures the error. The separator must differ
// from the decimal mark, as in the pair ';' and ','.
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
    // An .npy file of version 1 begins with six magic bytes, two version bytes and the header's
    // length as a little-endian 16-bit number at offset 8. The samples begin after those ten bytes
    // and the header, so a header of 118 bytes puts them at offset 128.
    const qsizetype start = 10 + qFromLittleEndian<quint16>(bytes.constData() + 8);
    Floats values((bytes.size() - start) / 4);
    // Copies the bytes as they lie, so the file and the machine must both be little-endian. memcpy
    // also spares any demand on the alignment of the source.
    std::memcpy(values.data(), bytes.constData() + start, size_t(values.size()) * 4);
    return values;
}

// Decimals of a table entry such as "21,37 °C".
int DecimalsOf(const QString &entry)
{
    // For "21,37 °C" the part before the first space is "21,37": five characters with the mark at
    // index 2, which gives 5 - 2 - 1 = 2 decimals. An entry without a mark has none.
    const QString number = entry.section(u' ', 0, 0);
    const qsizetype mark = number.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    return mark < 0 ? 0 : int(number.size() - mark - 1);
}

// The files of a folder, temporary ones included.
QStringList FilesIn(const QString &folder)
{
    // Hidden files are listed too, since a temporary file left behind may have a name that starts
    // with a dot. Sorting by name gives a fixed order that tests can compare with a literal list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// What `check` refuses with; empty when it lets through.
QString FailureOfCheck(const std::function<void()> &check)
{
    // Catches Failure alone. Any other exception goes on to the test that called, where it counts
    // as an error instead of passing for a refusal.
    try {
        check();
    } catch (const Failure &failure) {
        return failure.message();
    }
    return QString();
}

} // namespace

// QtTest runs the private slots as tests, and a slot with a partner named like it plus _data runs
// once for each row the partner adds. QFETCH takes a column by its name and type, so both must
// match the addColumn call. A failed QCOMPARE or QVERIFY returns from the function it stands in,
// which leaves the rest of that test undone.
class TestImport : public QObject
{
    Q_OBJECT

private slots:
    void levelsAndTable_data()
    {
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<bool>("decimalPoint");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("decimals");    // the fewest that tell neighbours apart
        QTest::addColumn<QStringList>("entries");   // levels 0, 1, 127, 254, 255
        // 25.4 degrees over 254 steps make 0.1 a level, so level 127 reads 20 + 12.7 = 32.7 and
        // one decimal tells the neighbours apart. Level 255 stands outside the scale and says that
        // it has no entry.
        QTest::newRow("tenths") << 20.0 << 45.4 << false << "°C" << 1
                                << QStringList{"20,0 °C", "20,1 °C", "32,7 °C", "45,4 °C", "kein Eintrag (255)"};
        // A level is 20 / 254 = 0.0787 wide. With one decimal, levels 2 and 3 (20.157 and 20.236)
        // would both read 20.2, so two decimals are the fewest that will do.
        QTest::newRow("hundredths needed") << 20.0 << 40.0 << true << "K" << 2
                                           << QStringList{"20.00 K", "20.08 K", "30.00 K", "40.00 K", "kein Eintrag (255)"};
        // Levels are 6.06 apart here, so whole numbers would already differ. The answer is still
        // one decimal, because that is the least the function gives.
        QTest::newRow("wide range, one decimal the least") << -40.0 << 1500.0 << false << "°C" << 1
                                                           << QStringList{"-40,0 °C", "-33,9 °C", "730,0 °C", "1500,0 °C",
                                                                          "kein Eintrag (255)"};
        // With both ends alike no number of decimals can tell the levels apart. The search has to
        // end all the same, at one decimal, and every level reads the same temperature. The empty
        // unit leaves no space behind the number.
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
        // Asked before format.decimals is set, because the number of decimals is what this call
        // finds. The format matters only for the mark and the unit at this point, and the table
        // below is made with the answer.
        QCOMPARE(FewestDistinctDecimals(scale, format), decimals);
        format.decimals = decimals;
        const TableTexts texts = LevelTable(scale, format);
        // The expression is in a second pair of parentheses because the macro would otherwise take
        // the commas in the braces for separators between its own arguments.
        QCOMPARE((QStringList{texts[0], texts[1], texts[127], texts[254], texts[255]}), entries);
    }

    // Five rounds of a pattern, long enough for the loop that takes sixteen
    // values at a time and for its tail, each kind of value in every
    // position. A range narrower than 1e-36 has more levels per degree than
    // a float holds; its values still spread over the levels.
    void quantising_data()
    {
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<Floats>("pattern");
        QTest::addColumn<QByteArray>("expected");   // the pattern's levels
        QTest::addColumn<int>("none");              // in the pattern
        QTest::addColumn<int>("clipped");
        // At 0.1 a level 10.04 rounds down to level 0 and 10.06 up to level 1. NaN and both
        // infinities become 255 and count as without a temperature, three in all. 9.9, 35.5 and
        // 1e30 go to the nearer end, 0 or 254, and count as clipped, three as well. Five rounds
        // make 55 values, three blocks of sixteen and a tail of seven.
        QTest::newRow("0.1 a level") << 10.0 << 35.4
                                     << Floats{10, 10.04f, 10.06f, 35.4f, 22.7f, kNaN, -INFINITY, 9.9f, 35.5f, 1e30f, INFINITY}
                                     << QByteArray("\x00\x00\x01\xFE\x7F\xFF\xFF\x00\xFE\xFE\xFF", 11) << 3 << 3;
        // 254 / 5e-37 is 5.08e38, more than the largest float of about 3.4e38, so a factor kept as
        // a float would be infinite. The levels must still come out in proportion: 2.5e-37 is the
        // middle, 127, and 1e-37 is 50.8, rounded to 51 or 0x33. 1e-45 is a denormal just above
        // the lower end and stays at level 0 without being clipped.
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
        // Filled with 0x55, a level that neither row expects, so a byte the loop leaves out shows
        // up as a difference instead of passing for a level 0.
        QByteArray quantised(levels.size(), '\x55');
        LevelScale::Counts counts;
        scale.quantise(values.data(), int(values.size()), reinterpret_cast<uchar *>(quantised.data()), counts);
        // Compared as hex text with spaces, so that a failure prints levels one can read instead
        // of raw bytes.
        QCOMPARE(quantised.toHex(' '), levels.toHex(' '));
        QCOMPARE(counts.noTemperature, 5 * none);
        QCOMPARE(counts.clipped, 5 * clipped);
    }

    void rangeLeavesOutValuesWithoutTemperature()
    {
        // append() hands out the room for the rows it adds, and the values are written there
        // before the matrix is built on them. The 26 values fill two rows of 13, so the literal's
        // line break falls at a row's end.
        auto rows = std::make_shared<FloatRows>(13, 2);
        const float values[26] = {kNaN, 5, INFINITY, 7, -INFINITY, 3.5f, 9, kNaN, 4, 4, 4, 4, 8.25f,
                                  6,    6, 6,        6, 6,         6,    6, 6,    6, 6, 6, -1e30f, -INFINITY};
        std::memcpy(rows->append(2), values, sizeof values);
        const std::optional<TemperatureRange> range = RangeOf(TemperatureMatrix(rows));
        QVERIFY(range);
        // The lowest value lies next to last in the last row and right before an infinity. So the
        // search must reach the end of the matrix, take -1e30 as a temperature because it is
        // finite, and pass over the infinity.
        QCOMPARE(range->lowest, double(-1e30f));
        QCOMPARE(range->highest, 9.0);
        // A matrix of NaN alone has no range at all, which is told by an empty optional and not by
        // a range with odd ends. Callers have to test it before they build a scale from it.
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
        // At 0.1 a level each whole degree is ten levels, so 13 becomes 130, and 25.4 is the upper
        // end, 254. The NaN at index 9 takes level 255, white in this palette.
        const float values[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, kNaN, 10, 11, 12, 13, 25.4f};
        std::memcpy(rows->append(3), values, sizeof values);
        const QString path = folder.path(QStringLiteral("bild.bmp"));
        {
            // The file lives in a block of its own so that its destructor has run before the
            // folder is listed. finish() completes the content but does not yet put it under its
            // name; publish() does that. The check between the two would fail if a half-made
            // picture could be seen under the final name.
            StagedFile file(path);
            WriteGreyBitmap(TemperatureMatrix(rows), LevelScale(TemperatureRange{0, 25.4}), file.device());
            file.finish();
            QVERIFY(!QFile::exists(path));
            file.publish(false);
        }
        // The picture is the one file left, so the temporary one is gone once it has been
        // published.
        QCOMPARE(folder.files(), QStringList{QStringLiteral("bild.bmp")});
        const Picture picture = LoadPicture(path);
        QVERIFY(picture.isBitmap());
        QCOMPARE(picture.image.format(), QImage::Format_Indexed8);
        QCOMPARE(picture.fileBitsPerPixel, 8);
        QCOMPARE(picture.image.colorCount(), 256);
        // Checks the whole palette, as a wrong colour at a level the picture doesn't use would go
        // unseen in the pixels.
        for (int grey = 0; grey < 256; ++grey)
            QCOMPARE(picture.image.color(grey), qRgb(grey, grey, grey));
        QCOMPARE(picture.image.size(), QSize(5, 3));
        const int expected[15] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 255, 100, 110, 120, 130, 254};
        // Reads index i at column i % 5 and row i / 5, the order the values were given in. A
        // bitmap's rows usually lie bottom up and are padded to a multiple of four bytes, here
        // from 5 to 8. A mistake in either would shift or flip the levels compared here.
        for (int i = 0; i < 15; ++i)
            QCOMPARE(picture.image.pixelIndex(i % 5, i / 5), expected[i]);
    }

    // A picture large enough to be worked on by two threads: every row in
    // its place, the counts of both halves added, the range of all rows.
    void largePictureInTwoHalves()
    {
        constexpr int kWidth = 2049, kHeight = 2100;
        // 2049 * 2100 is 4302900 values. This guards the test itself: should kManyValues be raised
        // above that number, the picture would no longer be large enough to be divided, and the
        // checks below would pass without testing the two halves.
        QVERIFY(qint64(kWidth) * kHeight >= kManyValues);
        auto rows = std::make_shared<FloatRows>(kWidth, kHeight);
        float *values = rows->append(kHeight);
        // The index has 64 bits because i * 7919 reaches about 3.4e10, beyond an int. The
        // remainders of 25400 give values from -3.0 to 22.399, all within the scale used below, so
        // nothing but the two values planted next can be clipped. The width of 2049 is one more
        // than a multiple of sixteen, so a row ends in a tail of a single value.
        for (qint64 i = 0; i < qint64(kWidth) * kHeight; ++i)
            values[i] = i % 1009 == 0 ? kNaN : float((i * 7919) % 25400) / 1000.0f - 3.0f;
        // One extreme goes into each half of the 2100 rows: the lowest into row 1500, the highest
        // into row 20. A range that forgot to join either half's result would miss one of them.
        // -7.5 and 99.25 are exact as floats, which is why they can be compared without a
        // tolerance.
        values[qint64(kWidth) * 1500 + 17] = -7.5f;
        values[qint64(kWidth) * 20 + 2000] = 99.25f;
        const TemperatureMatrix matrix(rows);
        const std::optional<TemperatureRange> range = RangeOf(matrix);
        QVERIFY(range);
        QCOMPARE(range->lowest, -7.5);
        QCOMPARE(range->highest, 99.25);

        // The scale is narrower than the range found, so that both planted values are clipped, one
        // in each half.
        const LevelScale scale(TemperatureRange{-3, 22.4});
        QBuffer file;
        file.open(QIODevice::ReadWrite);
        const LevelScale::Counts counts = WriteGreyBitmap(matrix, scale, file);
        // The same buffer is written and then read, so the position has to go back to the start
        // first.
        file.seek(0);
        const Picture picture = ReadBitmap(file);
        // quantise() adds to the counts it is given and does not reset them. Passing the same
        // object for every row gives the totals of the whole picture, worked out on one thread, to
        // hold against those of the writer.
        LevelScale::Counts expected;
        std::vector<uchar> row(kWidth);
        for (int y = 0; y < kHeight; ++y) {
            scale.quantise(matrix.row(y), kWidth, row.data(), expected);
            // Compares only the 2049 bytes of the row, since the padding that may follow in a scan
            // line is no part of the picture. The row's number is the message, as a row in the
            // wrong place is the error looked for.
            QVERIFY2(std::memcmp(picture.image.constScanLine(y), row.data(), kWidth) == 0, qPrintable(QString::number(y)));
        }
        QCOMPARE(counts.noTemperature, expected.noTemperature);
        QCOMPARE(counts.clipped, expected.clipped);
        // Two is the number known from how the picture was made. It would catch a mistake that the
        // writer and the row-by-row count had in common, such as a clipped value that neither
        // counted.
        QCOMPARE(counts.clipped, 2);
    }

    // The error quantising measures is each pixel's distance from its
    // level's entry as read back, the largest of all within the range, the
    // same for sixteen values at a time as for one.
    void quantisingMeasuresTheError_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("count");
        QTest::newRow("sixteen at a time") << 0 << 32;
        QTest::newRow("one at a time") << 32 << 5;
        QTest::newRow("both") << 0 << 37;
    }
    void quantisingMeasuresTheError()
    {
        QFETCH(int, from);
        QFETCH(int, count);
        Floats values;
        // The values run from 12 to 16.716 within a scale of 12 to 17. Levels are 0.0197 apart but
        // entries have one decimal, so a pixel can be about 0.06 off: half a level and the
        // rounding of the entry.
        for (int i = 0; i < 37; ++i)
            values << float(12.0 + i * 0.131);
        // The special values are spread so that each row meets some: indices 3 and 5 lie in the
        // first 32 values, index 34 in the last five. Were the clipped ones measured, the error
        // would jump to about 62 for -50 or 82 for 99 and the comparison would fail plainly.
        values[5] = kNaN;
        values[3] = -50;   // clipped: left out
        values[34] = 99;
        LevelScale scale(TemperatureRange{12, 17});
        EntryFormat format;
        format.decimals = 1;
        const TableTexts table = LevelTable(scale, format);
        // The error is measured against the numbers as the table's text gives them and not against
        // the exact temperatures of the levels. That text must exist first, so the order is scale,
        // table, entries, and only then quantise(). The scale keeps the entries, which is why it
        // is not const here.
        scale.measureAgainst(EntryValues(table));
        std::vector<uchar> levels(static_cast<size_t>(count), 0);
        LevelScale::Counts counts;
        scale.quantise(values.constData() + from, count, levels.data(), counts);
        double expected = 0;
        for (int i = 0; i < count; ++i) {
            const float value = values[from + i];
            if (std::isnan(value) || value < 12 || value > 17)
                continue;
            const double entry = table[levels[size_t(i)]].section(u' ', 0, 0).replace(u',', u'.').toDouble();
            expected = std::max(expected, std::abs(double(value) - entry));
        }
        // An expected error of zero would let a counter that was never touched pass the next
        // check.
        QVERIFY(expected > 0);
        // The tolerance covers the float in which the error is kept, while the expected value is
        // worked out in double.
        QVERIFY2(std::abs(counts.largestError - expected) < 1e-5,
                 qPrintable(QStringLiteral("%1 instead of %2").arg(counts.largestError).arg(expected)));
    }

    // Each way of quantising gives the levels, counts and error of the one
    // that takes a value at a time: every kind of value at every position,
    // any number of values (the vector ways' tails) from any first value
    // (off their alignment), entries off their levels' temperatures and one
    // that is not a number.
    void everyWayQuantisesAlike_data()
    {
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<bool>("measures");
        QTest::newRow("a camera's range") << 12.0 << 17.0 << true;
        QTest::newRow("without measuring") << 12.0 << 17.0 << false;
        QTest::newRow("below zero") << -40.5 << -3.25 << true;
        QTest::newRow("one temperature") << 20.0 << 20.0 << true;
        QTest::newRow("one temperature, the lowest float") << -3.4e38 << -3.4e38 << true;
        // The range is 2e-37 wide, so its 254 levels come to about 1.27e39 per degree, which
        // overflows a float. This and the next row force every way to handle a factor or a
        // difference that a float can't hold.
        QTest::newRow("narrower than levels per degree in a float") << 1e-37 << 3e-37 << true;
        // The width of 6.8e38 is about twice the largest float, so highest minus lowest would be
        // infinite if it were taken in float.
        QTest::newRow("all floats") << -3.4e38 << 3.4e38 << true;
    }
    void everyWayQuantisesAlike()
    {
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(bool, measures);
        LevelScale scale(TemperatureRange{lowest, highest});
        if (measures) {
            std::array<float, LevelScale::kGreyLevelCount> entries{};
            for (int level = 0; level < LevelScale::kGreyLevelCount; ++level) {
                const double temperature = scale.temperature(level);
                // Moves each entry off its level by up to a thousandth of its size. Without that,
                // a value exactly at its level's temperature would have no error and a way that
                // didn't measure could agree by chance. The step is added to the size so that a
                // level at zero degrees is moved as well. The sine varies the offsets in sign and
                // size from level to level.
                entries[size_t(level)] = float(temperature + (std::abs(temperature) + scale.step()) * 1e-3 * std::sin(level + 1));
            }
            // Vector and scalar comparisons can treat NaN differently: a maximum may keep it or
            // drop it depending on the order of its operands. A NaN entry on one level makes sure
            // that the ways agree on this too.
            entries[7] = kNaN;
            scale.measureAgainst(entries);
        }
        const float low = float(lowest), high = float(highest);
        // The values where the ways are most likely to part: both signs of NaN and of zero, the
        // infinities, the largest and smallest floats, the ends of the range and their direct
        // neighbours. One float below the low end must be clipped while the end itself must not.
        std::vector<float> kinds = {kNaN, -kNaN, INFINITY, -INFINITY, std::numeric_limits<float>::max(),
                                    -std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                                    0.0f, -0.0f, low, high, std::nextafter(low, -INFINITY),
                                    std::nextafter(high, INFINITY), std::nextafter(low, INFINITY)};
        // Forty-one more values spread over the range, with small shifts so that they don't lie
        // evenly. The last one, k = 40, gets the factor 1.003 and so lies just above the upper
        // end: 17.015 for the range from 12 to 17.
        for (int k = 0; k <= 40; ++k)
            kinds.push_back(float(lowest + (highest - lowest) * (k / 40.0 + 0.003 * (k % 3))));
        // The largest first index is 3 and the largest count 296, so the tests read up to 299
        // values. A larger entry in either place needs a longer vector.
        std::vector<float> values(300);
        unsigned pick = 7;
        for (float &value : values) {
            // A fixed start makes the same sequence on every run, so a failure can be repeated.
            // The unsigned product wraps by definition. The lowest bits of such a generator repeat
            // after a few steps, so the pick is taken from bit 8 upwards.
            pick = pick * 1103515245u + 12345u;
            value = kinds[(pick >> 8) % kinds.size()];
        }
        std::vector<int> counts;
        // Every count up to 100 covers whole blocks and any rest for steps of 16, 32 and 64
        // values, and zero, where nothing may be written. The larger counts added next lie at and
        // beside 128 and 256.
        for (int count = 0; count <= 100; ++count)
            counts.push_back(count);
        counts.insert(counts.end(), {127, 128, 129, 255, 256, 257, 296});
        using Way = void (LevelScale::*)(const float *, int, uchar *, LevelScale::Counts &) const;
        // SSE2 belongs to every x86-64 processor, so that way goes in without a question. The
        // other two are added only after the processor was asked, because calling them without
        // support would end the program with an illegal instruction. The log says when one was
        // left out.
        QList<QPair<QString, Way>> ways{{QStringLiteral("SSE2"), &LevelScale::quantiseSse2}};
        if (LevelScale::QuantiseWithAvx2Available())
            ways.append({QStringLiteral("AVX2"), &LevelScale::quantiseAvx2});
        else
            qInfo("no AVX2 on this processor: its way is not compared");
        if (LevelScale::QuantiseWithAvx512Available())
            ways.append({QStringLiteral("AVX-512"), &LevelScale::quantiseAvx512});
        else
            qInfo("no AVX-512 on this processor: its way is not compared");
        bool measured = false;
        for (int from = 0; from < 4; ++from) {
            for (const int count : counts) {
                // Eight bytes more than needed, filled with 0x55, stand behind the levels. They
                // are compared with the rest, so a vector store that writes beyond the count is
                // found even though the levels themselves are right.
                QByteArray expected(count + 8, '\x55');
                LevelScale::Counts one;
                // The way that takes a value at a time is the reference. It is run again for each
                // start and count, with fresh counts, so that a difference points to one call.
                scale.quantiseOneByOne(values.data() + from, count, reinterpret_cast<uchar *>(expected.data()), one);
                measured = measured || one.largestError > 0;
                for (const auto &[name, way] : ways) {
                    // The message names the way, the count and the start, enough to run the
                    // failing case alone.
                    const QString where = QStringLiteral("%1, %2 values from %3").arg(name).arg(count).arg(from);
                    QByteArray levels(count + 8, '\x55');
                    LevelScale::Counts counted;
                    (scale.*way)(values.data() + from, count, reinterpret_cast<uchar *>(levels.data()), counted);
                    QVERIFY2(levels == expected, qPrintable(where));
                    QVERIFY2(counted.noTemperature == one.noTemperature, qPrintable(where));
                    QVERIFY2(counted.clipped == one.clipped, qPrintable(where));
                    // The errors must agree bit for bit, not within a tolerance. Comparing the
                    // bytes also tells 0 from -0 and accepts equal NaNs, both of which == would
                    // judge differently.
                    QVERIFY2(std::memcmp(&counted.largestError, &one.largestError, sizeof(float)) == 0,
                             qPrintable(QStringLiteral("%1: %2 instead of %3").arg(where).arg(counted.largestError).arg(one.largestError)));
                }
            }
        }
        // Shows that the comparison above meant something: with entries to measure against, some
        // run must have found an error above zero. In the row without them the error must have
        // stayed zero throughout.
        QCOMPARE(measured, measures);
    }

    void stagedFileNeverPublishedLeavesNothing()
    {
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("alt.bmp")), "alt");
        {
            // The file is finished but goes out of scope without publish(). Its destructor then
            // has to remove what was written, and the old content must still be there, so the new
            // bytes can't have gone to the final path before.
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
        // The same values go into every row, so the rows differ just in how the file spells them
        // and in the options. NumPy's shape names the rows first, hence (19, 41) for a picture 41
        // wide.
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
        // Computed again instead of read from the file, so the comparison starts from the floats
        // before any text rounding.
        const Floats input = ThermalValues(41, 19);
        const ToolRun import = RunTool(QStringList{QStringLiteral("import"), name, QStringLiteral("-o"),
                                                   QStringLiteral("bild.bmp"), QStringLiteral("--mask"),
                                                   QStringLiteral("bild.tm")}
                                           + options,
                                       folder.folder());
        // Standard error is compared before the exit code, so a run that fails shows its message
        // in the log and not just a number.
        QCOMPARE(import.err, QString());
        QCOMPARE(import.exitCode, 0);
        const ToolRun exported = RunTool({QStringLiteral("export"), QStringLiteral("bild.bmp"), QStringLiteral("--mask"),
                                          QStringLiteral("bild.tm"), QStringLiteral("-o"), QStringLiteral("zurueck.npy")},
                                         folder.folder());
        QCOMPARE(exported.exitCode, 0);

        // Starting values far outside the matrix, so the first real temperature replaces both. NaN
        // is skipped, as the tool leaves it out of the range as well.
        double lowest = 1e9, highest = -1e9;
        for (const float value : input)
            if (!std::isnan(value)) {
                lowest = std::min(lowest, double(value));
                highest = std::max(highest, double(value));
            }
        const TableTexts table = LoadMaskFile(folder.path(QStringLiteral("bild.tm")));
        const int decimals = DecimalsOf(table[0]);
        // A level of about 0.0747 is too narrow for one decimal, since some neighbours would round
        // to the same entry, so the tool chooses two unless it is told otherwise.
        QCOMPARE(decimals, options.contains(QStringLiteral("--decimals")) ? 1 : 2);
        const double step = (highest - lowest) / 254;
        // A pixel loses up to half a level when it is quantised, then up to half a unit of the
        // last decimal when its entry is rounded. With two decimals that is 0.0374 + 0.005, about
        // 0.042; with one it is 0.0374 + 0.05, about 0.087. The last term leaves room for float
        // arithmetic.
        const double bound = step / 2 + 0.5 * std::pow(10, -decimals) + 1e-5;
        const Floats back = NpyValues(ReadBytes(folder.path(QStringLiteral("zurueck.npy"))));
        const QString mismatch = Mismatch(back, input, bound);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // The error the summary states is the largest one there is, measured
        // (rounded up to three digits), not a formula that can be smaller.
        // Against the values as the file holds them: the text ones with four
        // decimals.
        const bool text = !name.endsWith(QStringLiteral(".npy"));
        double measured = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (std::isnan(input[i]))
                continue;
            // For a text input this repeats the path the value took: printed with four decimals,
            // read as a double, then made a float. An .npy file holds the float itself, so nothing
            // is lost there.
            const float read = text ? float(QByteArray::number(input[i], 'f', 4).toDouble()) : input[i];
            measured = std::max(measured, std::abs(double(back[i]) - double(read)));
        }
        // The number is taken from the summary's own wording, so a change to that text makes this
        // fail at hasMatch() and not at the comparison of numbers.
        const QRegularExpressionMatch stated =
            QRegularExpression(QStringLiteral("größter Fehler: ([0-9.,]+) °C \\(gemessen\\)")).match(import.out);
        QVERIFY2(stated.hasMatch(), qPrintable(import.out));
        const double error = stated.captured(1).replace(u',', u'.').toDouble();
        QVERIFY(measured > 0);
        // Rounding up to three significant digits adds less than one percent, the worst case being
        // just above a power of ten: 0.1001 becomes 0.101. The stated error may therefore lie up
        // to that much above the measured one, but not below it.
        QVERIFY2(error >= measured - 1e-5 && error <= measured * 1.01 + 1e-5,
                 qPrintable(QStringLiteral("stated %1, measured %2").arg(error).arg(measured)));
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
        // The grey levels are y * 37 + x * 5, at most 4 * 37 + 5 * 5 = 173 outside the last
        // column. At a tenth of a degree for each level the warmest pixel is 17.3 °C. White fills
        // one pixel in each of the five rows, which the summary must report as five without a
        // temperature.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                picture.setPixel(x, y, x == 6 ? 255 : uint(y * 37 + x * 5));
        QVERIFY(WriteBmp(folder.path(QStringLiteral("quelle.bmp")), picture));
        // Runs the tool inside the test's folder, so the relative names in the arguments are found
        // there and the output doesn't depend on where the folder lies.
        const auto tool = [&](const QStringList &arguments) { return RunTool(arguments, folder.folder()); };
        QCOMPARE(tool({QStringLiteral("mask"), QStringLiteral("fill"), QStringLiteral("0=0"), QStringLiteral("199=19,9"),
                       QStringLiteral("-o"), QStringLiteral("quelle.tm")})
                     .exitCode,
                 0);
        // This export is the reference for the comparison at the end. It is made from the source
        // picture in .npy, whatever format the row tests, so a loss in the tested format can't
        // hide in both sides.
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
        // Expects nothing clipped, because without --min and --max the range is taken from the
        // input itself.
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
        // The two files use different separators, a semicolon and a tab, and the second has
        // decimal commas, so each must be read by its own layout. The empty field after "22;" is a
        // pixel without a temperature and not a missing column.
        WriteBytes(folder.path(QStringLiteral("IR_0001.csv")), "20;21\n22;\n");
        WriteBytes(folder.path(QStringLiteral("IR_0002.csv")), "30,5\t25,4\n25,4\t25,4\n");
        QByteArray firstTable;
        // Each round writes into its own folder and table, aus1 and aus2, so neither meets the
        // files of the other and no --force is needed.
        for (const QString &jobs : {QStringLiteral("1"), QStringLiteral("2")}) {
            const QString out = QStringLiteral("aus") + jobs;
            const ToolRun run = RunTool({QStringLiteral("import"), QStringLiteral("IR_0001.csv"),
                                         QStringLiteral("IR_0002.csv"), QStringLiteral("-o"), out, QStringLiteral("--mask"),
                                         out + QStringLiteral(".tm"), QStringLiteral("-j"), jobs},
                                        folder.folder());
            QCOMPARE(run.err, QString());
            QCOMPARE(run.exitCode, 0);
            // The shared range runs from 20 to 30.5, which gives 10.5 / 254 = 0.0413 a level. The
            // largest error comes out as follows: 25.4 goes to level 131, which is 25.4154 and
            // reads 25,42 in the table, 0.02 off. 22 is off by the same amount, as level 48 reads
            // 21,98.
            QCOMPARE(run.out,
                     QStringLiteral("Bereich: 20 °C bis 30,5 °C (kleinste und größte Temperatur der Eingaben)\n"
                                    "Stufe: 0,0413 °C, größter Fehler: 0,02 °C (gemessen), Einträge mit 2 "
                                    "Nachkommastellen\n"
                                    "IR_0001.csv → %1/IR_0001.bmp: 2 × 2 Pixel, 1 ohne Temperatur, 0 abgeschnitten\n"
                                    "IR_0002.csv → %1/IR_0002.bmp: 2 × 2 Pixel, 0 ohne Temperatur, 0 abgeschnitten\n")
                         .arg(out));
            QCOMPARE(FilesIn(folder.path(out)), (QStringList{QStringLiteral("IR_0001.bmp"), QStringLiteral("IR_0002.bmp")}));
            const QImage second = LoadPicture(folder.path(out + QStringLiteral("/IR_0002.bmp"))).image;
            QCOMPARE(second.pixelIndex(0, 0), 254);
            QCOMPARE(second.pixelIndex(1, 0), 131);   // 25,4 °C: 5,4 / (10,5 / 254) = 130,6
            const QByteArray table = ReadBytes(folder.path(out + QStringLiteral(".tm")));
            // The degree sign is the single byte 0xb0, as the table file is not UTF-8. The literal
            // is split before the C because C is a hexadecimal digit and would otherwise be taken
            // as part of the escape. Level 1 is 20.0413 and reads 20,04.
            QVERIFY(table.startsWith("20,00 \xb0" "C\r\n20,04 \xb0" "C\r\n"));
            // The first round has nothing to compare with yet. In the second the table made with
            // two jobs must equal that of one job byte for byte, so the order in which inputs are
            // finished may not change it.
            if (!firstTable.isEmpty())
                QCOMPARE(table, firstTable);
            firstTable = table;
        }
    }

    // --mask-each: each picture its own table over its own range beside it,
    // which stats then reads without --mask.
    void eachPictureItsOwnTable()
    {
        TestFolder folder;
        WriteBytes(folder.path(QStringLiteral("IR_0001.csv")), "20;21\n22;\n");
        WriteBytes(folder.path(QStringLiteral("IR_0002.csv")), "30,5\t25,4\n25,4\t90\n");
        const ToolRun run = RunTool({QStringLiteral("import"), QStringLiteral("IR_0001.csv"), QStringLiteral("IR_0002.csv"),
                                     QStringLiteral("-o"), QStringLiteral("aus"), QStringLiteral("--mask-each")},
                                    folder.folder());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // The first picture has steps of 2 / 254 = 0.00787 and needs three decimals; 21 is level
        // 127 exactly. The second has 64.6 / 254 = 0.254 and one decimal is enough. There 30.5
        // goes to level 20, which is 30.487 and reads 30,5, so the entry gives back the input and
        // the error is 0 although the level is not exact.
        QCOMPARE(run.out,
                 QStringLiteral("IR_0001.csv → aus/IR_0001.bmp: 2 × 2 Pixel, 1 ohne Temperatur, 0 abgeschnitten\n"
                                "  Maske aus/IR_0001.tm\n"
                                "  Bereich: 20 °C bis 22 °C (kleinste und größte Temperatur des Bildes)\n"
                                "  Stufe: 0,00787 °C, größter Fehler: 0 °C (gemessen), Einträge mit 3 Nachkommastellen\n"
                                "IR_0002.csv → aus/IR_0002.bmp: 2 × 2 Pixel, 0 ohne Temperatur, 0 abgeschnitten\n"
                                "  Maske aus/IR_0002.tm\n"
                                "  Bereich: 25,4 °C bis 90 °C (kleinste und größte Temperatur des Bildes)\n"
                                "  Stufe: 0,254 °C, größter Fehler: 0 °C (gemessen), Einträge mit 1 Nachkommastelle\n"));
        QCOMPARE(FilesIn(folder.path(QStringLiteral("aus"))),
                 (QStringList{QStringLiteral("IR_0001.bmp"), QStringLiteral("IR_0001.tm"), QStringLiteral("IR_0002.bmp"),
                              QStringLiteral("IR_0002.tm")}));
        // No table may land beside the inputs; both belong in the output folder next to their
        // pictures.
        QCOMPARE(FilesIn(folder.folder()), (QStringList{QStringLiteral("IR_0001.csv"), QStringLiteral("IR_0002.csv")}));
        // Each table spans its own picture: grey 0 and 254 hold its ends.
        const TableTexts first = LoadMaskFile(folder.path(QStringLiteral("aus/IR_0001.tm")));
        const TableTexts second = LoadMaskFile(folder.path(QStringLiteral("aus/IR_0002.tm")));
        QCOMPARE(first[0], QStringLiteral("20,000 °C"));
        QCOMPARE(first[254], QStringLiteral("22,000 °C"));
        QCOMPARE(second[0], QStringLiteral("25,4 °C"));
        QCOMPARE(second[254], QStringLiteral("90,0 °C"));

        // No --mask is given, so the tool has to find the table beside each picture by its name.
        // Had it used one table for both, one of the two lines checked below would show wrong
        // temperatures.
        const ToolRun stats = RunTool({QStringLiteral("stats"), QStringLiteral("aus/IR_0001.bmp"), QStringLiteral("aus/IR_0002.bmp"),
                                       QStringLiteral("--format"), QStringLiteral("csv")},
                                      folder.folder());
        QCOMPARE(stats.err, QString());
        QCOMPARE(stats.exitCode, 0);
        const QStringList lines = stats.out.split(u'\n', Qt::SkipEmptyParts);
        // A header and one line for each picture. The size is checked first because lines[1] and
        // lines[2] are read next.
        QCOMPARE(lines.size(), 3);
        // The lowest and highest of each through its own table.
        QVERIFY2(lines[1].contains(QStringLiteral(",20.000,22.000,")), qPrintable(lines[1]));
        QVERIFY2(lines[2].contains(QStringLiteral(",25.400,90.000,")), qPrintable(lines[2]));
        // export as well: the second picture's pixels through its own table.
        const ToolRun exported = RunTool({QStringLiteral("export"), QStringLiteral("aus/IR_0002.bmp"), QStringLiteral("-o"),
                                          QStringLiteral("zwei.csv")},
                                         folder.folder());
        QCOMPARE(exported.err, QString());
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(ReadBytes(folder.path(QStringLiteral("zwei.csv"))), QByteArray("30.5,25.4\n25.4,90.0\n"));
    }

    void rangeGivenClipsAndCounts()
    {
        TestFolder folder;
        // Here the comma separates columns and is no decimal mark: the rows are 5 and 10, then 37
        // and 50. On the command line below, the comma in 35,4 is a decimal mark.
        WriteBytes(folder.path(QStringLiteral("m.csv")), "5,10\n37,50\n");
        const ToolRun run = RunTool({QStringLiteral("import"), QStringLiteral("m.csv"), QStringLiteral("-o"),
                                     QStringLiteral("m.bmp"), QStringLiteral("--mask"), QStringLiteral("m.tm"),
                                     QStringLiteral("--min"), QStringLiteral("10"), QStringLiteral("--max"),
                                     QStringLiteral("35,4"), QStringLiteral("--unit"), QStringLiteral("K")},
                                    folder.folder());
        QCOMPARE(run.exitCode, 0);
        // 5 lies below the range, 37 and 50 above it, so three pixels are clipped; 10 is the lower
        // end itself and is not. The error is 0 because clipped pixels are left out of it and 10
        // is met exactly.
        QCOMPARE(run.out, QStringLiteral("Bereich: 10 K bis 35,4 K (--min/--max)\n"
                                         "Stufe: 0,1 K, größter Fehler: 0 K (gemessen), Einträge mit 1 "
                                         "Nachkommastelle\n"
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
        QTest::newRow("into a folder named, the first said so")
            << QStringList() << "f/" << QStringList{"f/film.bmp"}
            << "film.npy: 3 Bilder in der Datei, eingelesen ist das erste (--frame N oder --frame all)";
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
        // The shape means three frames of one row and two columns: 10 and 11, 20 and 21, 30 and
        // 31. The tens make it easy to see in the table which frame was taken.
        WriteBytes(folder.path(QStringLiteral("film.npy")),
                   Npy("<f4", false, "(3, 1, 2)", Samples<float>({10, 11, 20, 21, 30, 31}, false)));
        const ToolRun run = RunTool(QStringList{QStringLiteral("import"), QStringLiteral("film.npy"), QStringLiteral("-o"),
                                                output, QStringLiteral("--mask"), QStringLiteral("f.tm")}
                                        + options,
                                    folder.folder());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // Looks for the report as a whole line, so text before or after it on the same line would
        // fail.
        QVERIFY2(run.out.split(u'\n').contains(report), qPrintable(run.out));
        for (const QString &picture : pictures)
            QVERIFY2(LoadPicture(folder.path(picture)).isBitmap(), qPrintable(picture));
        // The table spans what was taken: frame 2 alone reads 20 to 21 °C.
        const TableTexts table = LoadMaskFile(folder.path(QStringLiteral("f.tm")));
        // value(1) gives an empty string when there is no second option, where an index would be
        // out of range. The rows without options and the one with "all" include the first frame
        // and begin at 10. The comparison below takes just the start of the entry because the
        // number of decimals differs with the range: 10 to 11 needs three, 10 to 31 two.
        const QString lowest = options.value(1) == u"2" ? QStringLiteral("20,0") : QStringLiteral("10,0");
        QVERIFY2(table[0].startsWith(lowest), qPrintable(table[0]));
    }

    // The import's summary names the header lines it left out, and a
    // camera's export with a tab after every row's last value has no
    // column more than values.
    void summaryNamesTheHeader()
    {
        TestFolder folder;
        // The second line of the header consists of numbers, the names of the columns, so telling
        // a header by its words is not enough. Taken as data it would make a picture of 3 × 3. The
        // data rows end in a tab, which taken as a separator before a fourth field would make it
        // four wide.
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

    // 100000 x 100000 samples of 16 bits in a file of a few bytes: the
    // tool names the file as damaged, within little memory.
    void hugeDamagedTiffIsDamaged()
    {
        if (!kMemoryLimitHolds)
            QSKIP("AddressSanitizer reserves more address space than the limit leaves");
        TestFolder folder;
        // The dimensions alone claim 100000 * 100000 * 2 bytes, about 20 GB. A reader that
        // reserved memory by the header before looking at the file's size would hit the limit of 1
        // GiB set below, and the message would not be the one expected.
        WriteBytes(folder.path(QStringLiteral("m.tif")), HandMadeTiff(100000, 100000, 1, 0, 16));
        const ToolRun run = RunTool({QStringLiteral("import"), QStringLiteral("m.tif"), QStringLiteral("-o"),
                                     QStringLiteral("m.bmp"), QStringLiteral("--mask"), QStringLiteral("m.tm")},
                                    folder.folder(), LimitMemory(qint64(1) << 30));
        VerifyFailure(run, 1, QStringLiteral("quendral-tool: m.tif: Die TIFF-Datei ist beschädigt oder unvollständig"));
        QCOMPARE(folder.files(), QStringList{QStringLiteral("m.tif")});
    }

    // A run that fails writes nothing: no picture, no table, no folder,
    // no temporary file, and an existing file stays as it was.
    void failedRunsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");   // the one line of standard error
        const QString tool = QStringLiteral("quendral-tool: ");
        // The good input comes first, so a tool that wrote each picture as soon as it was ready
        // would leave gut.bmp behind before it reached the bad one.
        QTest::newRow("an input with a word")
            << QStringList{"gut.csv", "kaputt.csv", "-o", "aus", "--mask", "neu.tm"}
            << tool + "kaputt.csv: Zeile 2, Spalte 1: \"x\" ist keine Zahl";
        // With the range given the tool needs no look at the inputs to find one, so the bad file
        // could turn up only once pictures are being made. The result must be the same as without
        // a range.
        QTest::newRow("an input with a word, range given")
            << QStringList{"gut.csv", "kaputt.csv", "-o", "aus", "--mask", "neu.tm", "--min", "0", "--max", "9"}
            << tool + "kaputt.csv: Zeile 2, Spalte 1: \"x\" ist keine Zahl";
        QTest::newRow("a missing input") << QStringList{"fehlt.csv", "-o", "neu.bmp", "--mask", "neu.tm"}
                                         << tool + "fehlt.csv: Datei nicht gefunden";
        QTest::newRow("no temperature") << QStringList{"leer.npy", "-o", "neu.bmp", "--mask", "neu.tm"}
                                        << tool + "leer.npy: Die Matrix hat keine einzige Temperatur";
        QTest::newRow("no such frame") << QStringList{"gut.csv", "-o", "neu.bmp", "--mask", "neu.tm", "--frame", "2"}
                                       << tool + "gut.csv: Die Datei hat 1 Bild, Bild 2 gibt es nicht";
        QTest::newRow("existing table") << QStringList{"gut.csv", "-o", "neu.bmp", "--mask", "alt.tm"}
                                        << tool + "alt.tm: Datei existiert bereits (--force überschreibt sie)";
        QTest::newRow("existing picture") << QStringList{"gut.csv", "-o", "alt.bmp", "--mask", "neu.tm"}
                                          << tool + "alt.bmp: Datei existiert bereits (--force überschreibt sie)";
        QTest::newRow("own tables, an input with a word")
            << QStringList{"gut.csv", "kaputt.csv", "-o", "aus", "--mask-each"}
            << tool + "kaputt.csv: Zeile 2, Spalte 1: \"x\" ist keine Zahl";
        // The name teil.tm is not on the command line but follows from teil.bmp. It must be
        // checked like a table named by the user, even though the picture itself doesn't exist
        // yet.
        QTest::newRow("own table exists") << QStringList{"gut.csv", "-o", "teil.bmp", "--mask-each"}
                                          << tool + "teil.tm: Datei existiert bereits (--force überschreibt sie)";
        QTest::newRow("an unknown binary file")
            << QStringList{"rauschen.bin", "-o", "neu.bmp", "--mask", "neu.tm"}
            << tool + "rauschen.bin: Kein bekanntes Matrixformat: weder Text noch NumPy, TIFF, PNG oder Wärmebildkamera";
        QTest::newRow("a JPEG named .csv") << QStringList{"foto.csv", "-o", "neu.bmp", "--mask", "neu.tm"}
                                           << tool + "foto.csv: Die JPEG-Datei enthält keine Rohdaten einer Wärmebildkamera";
        // leer.npy alone would be refused as well, for having no temperature. The message expected
        // is the one on the output, so that is checked before the matrix is judged.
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
        WriteBytes(folder.path(QStringLiteral("teil.tm")), "alt");
        // These two are given with their lengths because they contain zero bytes, at which a plain
        // literal would end.
        WriteBytes(folder.path(QStringLiteral("rauschen.bin")), QByteArray("\x01\x02\x00\x7f\xfe", 5).repeated(40));
        WriteBytes(folder.path(QStringLiteral("foto.csv")), QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01", 13));
        // Listed once the inputs are in place and right before the run, so any file more or less
        // afterwards is the tool's doing.
        const QStringList before = folder.files();
        const ToolRun run = RunTool(QStringList{QStringLiteral("import")} + arguments, folder.folder());
        // Compares the whole of standard error: one line and its end. A second message, or the
        // usage text that errors in the command line bring, would fail here.
        QCOMPARE(run.err, message + u'\n');
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
        QCOMPARE(folder.files(), before);
        // An output folder made too early and left empty is a trace too. The contents are read
        // after it because a list of names doesn't show that a file was overwritten.
        QVERIFY(!QFileInfo::exists(folder.path(QStringLiteral("aus"))));
        QCOMPARE(ReadBytes(folder.path(QStringLiteral("alt.bmp"))), QByteArray("alt"));
        QCOMPARE(ReadBytes(folder.path(QStringLiteral("alt.tm"))), QByteArray("alt"));
        QCOMPARE(ReadBytes(folder.path(QStringLiteral("teil.tm"))), QByteArray("alt"));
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
        // The range 1 to 4 has steps of 0.0118 and so two decimals; level 254 is its upper end.
        // Reading it as a table also proves that the old text "alt" was replaced.
        QCOMPARE(LoadMaskFile(folder.path(QStringLiteral("m.tm")))[254], QStringLiteral("4,00 °C"));
        QCOMPARE(folder.files(), (QStringList{QStringLiteral("m.bmp"), QStringLiteral("m.csv"), QStringLiteral("m.tm")}));
    }

    void commandLineErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");   // the first line of standard error
        const QString tool = QStringLiteral("quendral-tool: ");
        // None of these files exist in the folder the tool runs in. The errors below must
        // therefore be found from the arguments alone, before an input is looked for.
        const QStringList base{"m.csv", "-o", "m.bmp", "--mask", "m.tm"};
        QTest::newRow("no input") << QStringList{"-o", "m.bmp", "--mask", "m.tm"} << tool + "Keine Matrixdatei angegeben";
        QTest::newRow("no output") << QStringList{"m.csv", "--mask", "m.tm"} << tool + "-o AUSGABE fehlt";
        QTest::newRow("no table") << QStringList{"m.csv", "-o", "m.bmp"} << tool + "--mask fehlt";
        QTest::newRow("min alone") << base + QStringList{"--min", "3"} << tool + "--min und --max gehören zusammen";
        // 3 and 3,0 are the same number spelt in two ways, so the ends are compared as
        // temperatures and equal ends are refused.
        QTest::newRow("min not below max") << base + QStringList{"--min", "3", "--max", "3,0"}
                                           << tool + "--min muss unter --max liegen";
        QTest::newRow("min not a number") << base + QStringList{"--min", "kalt", "--max", "3"}
                                          << tool + "--min braucht eine Temperatur (Zahl mit \",\" oder \".\"), nicht \"kalt\"";
        QTest::newRow("frame 0") << base + QStringList{"--frame", "0"}
                                 << tool + "--frame braucht eine Bildnummer ab 1 oder all, nicht \"0\"";
        QTest::newRow("one picture, not a bitmap") << QStringList{"m.csv", "-o", "m.png", "--mask", "m.tm"}
                                                   << tool + "Ein Bild wird eine .bmp-Datei: -o m.png endet nicht auf .bmp";
        // The output name is made of the input's name without its folder and extension, so both
        // inputs come to aus/m.bmp. Without this check one picture would overwrite the other.
        QTest::newRow("two inputs, one name") << QStringList{"m.csv", "a/m.npy", "-o", "aus", "--mask", "m.tm"}
                                              << tool + "Zwei Eingaben ergäben dieselbe Ausgabe aus/m.bmp";
        QTest::newRow("one table and each its own") << base + QStringList{"--mask-each"}
                                                    << tool + "--mask und --mask-each schließen einander aus";
        QTest::newRow("unit that holds no temperature")
            << base + QStringList{"--unit", "mK"}
            << tool + "--unit braucht eine Einheit, die ein Eintrag als Temperatur nennt (°C, C, K, °F oder keine), nicht \"mK\"";
        QTest::newRow("too many decimals") << base + QStringList{"--decimals", "10"}
                                           << tool + "--decimals braucht eine ganze Zahl von 0 bis 9, nicht \"10\"";
    }
    void commandLineErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        TestFolder folder;
        const ToolRun run = RunTool(QStringList{QStringLiteral("import")} + arguments, folder.folder());
        // A wrong command line ends with code 2, a run that fails on its files with 1, and scripts
        // can tell them apart.
        VerifyFailure(run, 2, message);
        // VerifyFailure() is a function, so a check that fails inside it returns from there and
        // not from this test. Asking here keeps further failures from burying the first one.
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
        // Goes through the formats the tool really has, so one added to MatrixFormats() without a
        // mention in the help fails here with its extension.
        for (const MatrixFormat &format : MatrixFormats())
            for (const QString &extension : format.extensions)
                QVERIFY2(run.out.contains(u'.' + extension), qPrintable(extension));
        const ToolRun tool = RunTool({QStringLiteral("--help")}, folder.folder());
        QVERIFY(tool.out.contains(QStringLiteral("  import MATRIX... -o AUSGABE (--mask MASKE.tm | --mask-each)")));
        QVERIFY(tool.out.contains(QStringLiteral("Temperaturmatrizen (.csv, .txt, .npy, .tif, .png, .jpg, .fff, .seq) als Graubilder")));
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
        // 64 * 1024 floats are the 256 * 256 samples of the shape below, 256 KiB. Cutting the file
        // to 4096 bytes later leaves its beginning but loses nearly all of the data.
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
        // The order matters: the file is whole when it is opened, so the header is read and found
        // good, and shrinks only before the first frame is asked for. The failure must then come
        // from frame().
        const std::unique_ptr<MatrixReader> reader = OpenMatrixFile(folder.path(name), {});
        QVERIFY(QFile::resize(folder.path(name), 4096));
        try {
            reader->frame(0);
            QFAIL("read without failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.message(), message);
        }
    }
    // A frame kept beyond its reader (the import's range pass keeps frames
    // for the pass that writes) is checked by what the reader handed out
    // with it, after the reader's own check let go of it.
    void fileShrinksWhileUsed_data() { fileShrinksWhileRead_data(); }
    void fileShrinksWhileUsed()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TestFolder folder;
        WriteBytes(folder.path(name), bytes);
        std::unique_ptr<MatrixReader> reader = OpenMatrixFile(folder.path(name), {});
        // Two frames are taken from one reader, this one before its check and another after it.
        // The check handed out with a frame is fetched right away, while the reader still has to
        // do with that frame.
        const TemperatureMatrix kept = reader->frame(0);
        const std::function<void()> keptIntact = reader->intactCheck();
        // Both checks must pass while the file is whole. Otherwise the same messages after the
        // shrinking would not show that it was the shrinking they noticed.
        QCOMPARE(FailureOfCheck([&] { reader->requireIntact(); }), QString());
        QCOMPARE(FailureOfCheck(keptIntact), QString());
        const TemperatureMatrix matrix = reader->frame(0);
        // 4096 bytes are one memory page on x86-64. Within the last page of a file the bytes past
        // its end read as zeros without any signal, so the cut has to leave whole mapped pages
        // without a file behind them.
        QVERIFY(QFile::resize(folder.path(name), 4096));
        double sum = 0;
        // Touches every value of both frames, which is what reaches the lost pages. The sum gives
        // the reads a use, so they can't be left out, and being finite it shows that the lost part
        // holds ordinary numbers.
        for (const TemperatureMatrix &used : {kept, matrix})
            for (int y = 0; y < used.height(); ++y)
                for (int x = 0; x < used.width(); ++x)
                    sum += double(used.row(y)[x]);
        QVERIFY(std::isfinite(sum));
        QCOMPARE(FailureOfCheck([&] { reader->requireIntact(); }), message);
        // The check must not lean on the reader, which is gone by now. It has to own, or share,
        // whatever it needs to give its answer.
        reader.reset();
        QCOMPARE(FailureOfCheck(keptIntact), message);
    }

    // The content chooses the reader, whatever the name says; text and a
    // name no format claims go to the text reader.
    void formatFollowsContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // 354 - 100 is 254, so a level is exactly one degree and each value's level is the value
        // less 100. The picture can then be checked without rounding, whichever reader took the
        // file.
        const QList<double> raw{100, 200, 300, 354};
        TestFolder folder;
        // The helper writes to a path, so the TIFF is made in a folder of this function and kept
        // as bytes. The test itself writes them again under the misleading name.
        QVERIFY(WriteTiff(folder.path(QStringLiteral("t.tif")),
                          {{2, 2, 16, SAMPLEFORMAT_UINT, false, COMPRESSION_NONE, raw}}));
        QImage png(2, 2, QImage::Format_Grayscale16);
        for (int i = 0; i < 4; ++i)
            reinterpret_cast<quint16 *>(png.scanLine(i / 2))[i % 2] = quint16(raw[i]);
        QByteArray pngBytes;
        QBuffer buffer(&pngBytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(png.save(&buffer, "PNG"));
        QTest::newRow("16-bit TIFF named .png") << "kamera.PNG" << ReadBytes(folder.path(QStringLiteral("t.tif")));
        QTest::newRow("PNG named .tif") << "roh.tif" << pngBytes;
        QTest::newRow("npy named .csv") << "feld.csv"
                                        << Npy("<u2", false, "(2, 2)", Samples<quint16>({100, 200, 300, 354}, false));
        // The byte order mark at the start tells this from a binary file, as UTF-16 text has a
        // zero byte in every ASCII character.
        QTest::newRow("UTF-16 text, no extension of a format")
            << "messung.dat"
            << QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                              .encode(QStringLiteral("100;200\r\n300;354\r\n")));
    }
    void formatFollowsContent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        TestFolder folder;
        WriteBytes(folder.path(name), bytes);
        // With steps of one degree whole numbers already differ, so no decimals are asked for;
        // left to itself the tool would give at least one.
        const ToolRun run = RunTool({QStringLiteral("import"), name, QStringLiteral("-o"), QStringLiteral("bild.bmp"),
                                     QStringLiteral("--mask"), QStringLiteral("bild.tm"), QStringLiteral("--decimals"),
                                     QStringLiteral("0")},
                                    folder.folder());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("Bereich: 100 °C bis 354 °C")), qPrintable(run.out));
        const QImage image = LoadPicture(folder.path(QStringLiteral("bild.bmp"))).image;
        QCOMPARE((QList<int>{image.pixelIndex(0, 0), image.pixelIndex(1, 0), image.pixelIndex(0, 1), image.pixelIndex(1, 1)}),
                 (QList<int>{0, 100, 200, 254}));
    }

    // The first bytes name a format whatever the name says; without them a
    // text file goes by its extension, anything else is refused (no format).
    void formatOfFirstBytes_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        // The lengths are given in these rows because the bytes contain zeros. The extension names
        // another format on purpose, so a choice by name would be seen.
        QTest::newRow("big-endian TIFF named .csv") << QByteArray("MM\0*\0\0\0\x08", 8) << "a.csv" << "TIFF";
        QTest::newRow("BigTIFF") << QByteArray("II+\0\x08\0\0\0", 8) << "a" << "TIFF";
        QTest::newRow("PNG named .npy") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "a.npy" << "PNG";
        QTest::newRow("NumPy named .TIF") << QByteArray("\x93NUMPY\x01\0v\0", 10) << "a.TIF" << "NumPy";
        // Text has no first bytes that give it away, so here the name decides. That leads to an
        // error from the NumPy reader about the file it was promised, which helps more than one
        // about bad numbers.
        QTest::newRow("text named .npy: its reader says what is missing") << QByteArray("1,2\n") << "a.npy" << "NumPy";
        QTest::newRow("empty, named .tiff") << QByteArray() << "a.tiff" << "TIFF";
        QTest::newRow("text of no format's extension") << QByteArray("1;2\n") << "messung.dat" << "Text";
        // An octal escape takes at most three digits, so "\0001" is a zero byte followed by the
        // character 1. That makes the eight bytes the mark and the characters 1, ; and 2.
        QTest::newRow("UTF-16 BE, no extension") << QByteArray("\xfe\xff\0001\0;\0002", 8) << "messung" << "Text";
        // One letter away from NumPy's first bytes and with zeros in it, so it is neither that
        // format nor text. The name must not rescue it: no format is the answer.
        QTest::newRow("binary named .npy") << QByteArray("\x93NUMPZ\0\0", 8) << "a.npy" << "";
        QTest::newRow("binary named .txt") << QByteArray("BM\x36\0\0\0", 6) << "a.txt" << "";
    }
    void formatOfFirstBytes()
    {
        QFETCH(QByteArray, start);
        QFETCH(QString, name);
        QFETCH(QString, format);
        // A null pointer means that no format fits. It is shown as an empty string, so those rows
        // can be written in the same column as the names.
        const MatrixFormat *chosen = MatrixFormatOf(start, name);
        QCOMPARE(chosen ? chosen->name : QString(), format);
    }

    // The extensions of the formats are spelt in their tables alone: no
    // other source of the tool names one in a string.
    void extensionsAreDefinedOnce()
    {
        QStringList extensions;
        for (const MatrixFormat &format : MatrixFormats())
            extensions << format.extensions;
        // A dotted extension anywhere in a string, or a string that is one.
        const QRegularExpression named(QStringLiteral("\"(?:[^\"\\\\\n]|\\\\.)*(?<![\\w.])\\.(?:%1)(?![\\w-])"
                                                      "|u?\"(?:%1)\"")
                                           .arg(extensions.join(u'|')));
        // An expression that isn't valid matches nothing, and the test would then pass whatever
        // the sources hold.
        QVERIFY(named.isValid());
        // The stats layouts' words (table, csv, json) name layouts, not files.
        const QString tables[] = {QStringLiteral("formats/MatrixFormats.cpp"), QStringLiteral("formats/ExportFormats.cpp"),
                                  QStringLiteral("cli/StatsFormat.h"), QStringLiteral("cli/StatsFormat.cpp")};
        QStringList found;
        const QDir root(QStringLiteral(QUENDRAL_SOURCE_DIR));
        for (const QString &folder : {QStringLiteral("analysis"), QStringLiteral("formats"), QStringLiteral("measurements"),
                                      QStringLiteral("report"), QStringLiteral("cli")}) {
            // Looks at the files directly in each folder, not in folders below it.
            for (const QString &file : QDir(root.filePath(folder)).entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
                const QString path = folder + u'/' + file;
                if (std::find(std::begin(tables), std::end(tables), path) != std::end(tables))
                    continue;
                const QStringList lines = QString::fromUtf8(ReadBytes(root.filePath(path))).split(u'\n');
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    // Trimmed first, so that a comment is known by its first character at any
                    // indentation. A comment behind code on the same line is still searched.
                    const QString code = lines[i].trimmed();
                    // Comments, and stats' --format csv, a layout and no file.
                    if (code.startsWith(u'/') || code.startsWith(u'*') || code.contains(QStringLiteral("StatsFormat::")))
                        continue;
                    // The line number is i + 1 because the list starts at zero. Finds are gathered
                    // instead of failing at the first, so one run shows every place.
                    if (named.match(code).hasMatch())
                        found << QStringLiteral("%1:%2: %3").arg(path).arg(i + 1).arg(code);
                }
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // The recipe of the README: an inspection split into shards by GNU
    // parallel, every shard given the same --min/--max, writes one table
    // byte for byte, the same as one run over all files.
    void shardsWriteOneTable()
    {
        const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
        // A missing program fails the test instead of skipping it, so the recipe can't go untested
        // without anyone noticing.
        QVERIFY2(!parallel.isEmpty(), "parallel (GNU parallel) fehlt: scripts/install-deps test");
        TestFolder folder;
        QStringList inputs;
        for (int i = 1; i <= 6; ++i) {
            const QString name = QStringLiteral("IR_%1.csv").arg(i, 4, 10, QChar(u'0'));
            // File 1 holds 11, 20, 29 and 25.5, file 6 holds 16, 20, 24 and 25.5. Left to
            // themselves the shards would get different scales, the first from 11 to 29 and the
            // third from 15 to 25.5, and with them different tables. All values lie within 0 to
            // 50, so nothing is clipped.
            WriteBytes(folder.path(name), QByteArray::number(10 + i) + ";20\n" + QByteArray::number(30 - i) + ";25,5\n");
            inputs << name;
        }
        QProcess shards;
        shards.setWorkingDirectory(folder.folder());
        // -N 2 gives each run two of the six names, which makes three shards, and {#} is the
        // number of the shard, so the tables are teil1.tm to teil3.tm. All of them write into the
        // one folder bilder/, two at a time, so a folder that is already there, or is being made
        // by another run, must not stop the tool.
        shards.start(QStringLiteral("bash"),
                     {QStringLiteral("-c"),
                      QStringLiteral("ls IR_*.csv | parallel --will-cite -j 2 -N 2 '%1' import {} -o bilder/ --mask "
                                     "teil{#}.tm --min 0 --max 50 -j 1 >/dev/null")
                          .arg(ToolProgram())});
        // Waits two minutes at most, so a run that hangs fails the test instead of holding it up
        // for good.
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
        // One line for each grey level, 255 included. Counting them first makes sure that the
        // comparison below isn't between tables that are equally short.
        QCOMPARE(table.count("\r\n"), 256);
        for (int shard = 1; shard <= 3; ++shard)
            QCOMPARE(ReadBytes(folder.path(QStringLiteral("teil%1.tm").arg(shard))), table);
        const QStringList pictures = FilesIn(folder.path(QStringLiteral("bilder")));
        QCOMPARE(pictures.size(), 6);
        // The names are compared before the contents, so the loop below looks at the full set and
        // reads only files that both folders have.
        QCOMPARE(pictures, FilesIn(folder.path(QStringLiteral("alle"))));
        for (const QString &picture : pictures)
            QCOMPARE(ReadBytes(folder.path(QStringLiteral("bilder/") + picture)),
                     ReadBytes(folder.path(QStringLiteral("alle/") + picture)));
    }
};

// Starts the tests with a QCoreApplication, which needs no display; QImage works without one. The
// file included after it holds the meta-object code for the class, which has to be compiled here
// because the class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
