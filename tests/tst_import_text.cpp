// The text matrix reader: dialects, headers, frames and its errors.
#include "formats/TextMatrix.h"
#include "fuzz/TrickleDevice.h"
#include "model/Failure.h"
#include "support/MatrixFiles.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QtTest>

namespace {

// Feeds small texts to the text matrix reader and compares frame count, size and values, or the
// message of the failure it throws. ReadText wraps the bytes in a buffer for most cases;
// textInShortReads uses a TrickleDevice instead, to check that byte-order marks survive small
// reads. The dialect table compares the last frame of each text, and its rows show which lines
// pass as header, label or column numbers, while the error table holds similar texts that must
// not.
TextMatrix ReadText(const QByteArray &bytes, const ValueTransform &transform = {})
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The buffer ends with this call, so the returned matrix has to hold its numbers itself.
    return ReadTextMatrix(buffer, transform);
}

QByteArray Utf16(const QString &text, QStringConverter::Encoding encoding)
{
    // The encoder writes no byte-order mark unless told to, and the bytes would then carry nothing
    // that states their order.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

class TestImportText : public QObject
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
        // The semicolon separates and the comma belongs to the number, so 2,5e1 is 25 and 3,25E-1
        // is 0.325; blanks around a cell do not count.
        QTest::newRow("semicolon, decimal comma with signs, exponents and padding")
            << QByteArray("-1,5; +2,5e1 ;3,25E-1\n 0,75 ;4;-0,5\n") << 3 << 1 << Floats{-1.5f, 25, 0.325f, 0.75f, 4, -0.5f};
        QTest::newRow("runs of spaces, exponents, signs")
            << QByteArray("  2.522260e+01   -1.5E-1\n\t+3.0e0   4\n") << 2 << 1 << Floats{25.2226f, -0.15f, 3, 4};
        QTest::newRow("spaces, decimal comma") << QByteArray("1,5 2,5\n3 4\n") << 2 << 1 << oneToFour;
        QTest::newRow("key = value header")
            << QByteArray("[Settings]\nImageWidth=2\nEmissivity = 0.95\nDistance: 1.0\n\n[Data]\n1,5;2,5\n3;4\n") << 2 << 1
            << oneToFour;
        // "Frame 1" and the empty cell below it are labels and not values, which leaves two
        // columns.
        QTest::newRow("label column, file and parameter header")
            << QByteArray("File:,C:\\Bilder\\IR_0042.jpg\nParameters:,Emissivity:,0.95\n,\nFrame 1,1.5,2.5\n,3,4\n") << 2
            << 1 << oneToFour;
        // Two numbers behind a label stand over rows of four, so the line counts as header.
        // Without a label, such a difference in length is an error, as in textErrors.
        QTest::newRow("a header line of numbers that the next row does not match")
            << QByteArray("Range:,20,40\n1.5,2.5,0,1\n3,4,0,1\n") << 4 << 1 << Floats{1.5f, 2.5f, 0, 1, 3, 4, 0, 1};
        // Every row ends in a separator, so the empty last cell is no column. Where only one row
        // does, as in the tool's own csv below, it is a missing value.
        QTest::newRow("a tab after the last value of every row")
            << QByteArray("1,5\t2,5\t\n3\t4\t\n") << 2 << 1 << oneToFour;
        QTest::newRow("column numbers over rows with a separator after the last value")
            << QByteArray("1;2\n1,5;2,5;\n3;4;\n") << 2 << 1 << oneToFour;
        QTest::newRow("column numbers from 0 behind an empty corner, over labelled rows")
            << QByteArray(",0,1,2\nFrame 1,1.5,2.5,3,4\n") << 4 << 1 << Floats{1.5f, 2.5f, 3, 4};
        QTest::newRow("empty cells and NaN") << QByteArray("1,,NaN\nnan,2,-nan\n") << 3 << 1
                                             << Floats{1, kNaN, kNaN, kNaN, 2, kNaN};
        // A float ends near 3.4e38; a number beyond that becomes NaN instead of infinity.
        QTest::newRow("numbers beyond a float's range are none") << QByteArray("2.5e61,2\n3,-1e300\n") << 2 << 1
                                                                << Floats{kNaN, 2, 3, kNaN};
        QTest::newRow("quoted cells, decimal comma inside")
            << QByteArray("\"1,5\",\"2.5\"\n \"3\" ,4\n") << 2 << 1 << oneToFour;
        // The literal is split after the mark because the hex escape would take in the digit 1
        // that follows.
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF" "1.5;2.5\n3;4") << 2 << 1 << oneToFour;
        QTest::newRow("UTF-16 LE") << Utf16(QStringLiteral("Temperatur [°C]\r\n1,5\t2,5\r\n3\t4\r\n"),
                                            QStringConverter::Utf16LE)
                                   << 2 << 1 << oneToFour;
        QTest::newRow("UTF-16 BE") << Utf16(QStringLiteral("1,5;2,5\n3;4\n"), QStringConverter::Utf16BE) << 2 << 1
                                   << oneToFour;
        QTest::newRow("the tool's own csv, last pixel without temperature")
            << QByteArray("20.5,-3,38.80,\n7,,20.5,38.80\n") << 4 << 1 << Floats{20.5f, -3, 38.8f, kNaN, 7, kNaN, 20.5f, 38.8f};
        // A label starts a frame and a row with an empty first cell continues it; the values
        // listed are those of Frame 2.
        QTest::newRow("frames") << QByteArray("Frame 1,1,2\n,3,4\n\nFrame 2,5,6\n,7,8\n") << 2 << 2 << Floats{5, 6, 7, 8};
        // With no row left unlabelled, the labels do not start frames: a and b give one frame of
        // two rows.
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
            // The row count follows from the list: six values at width 3 make two rows.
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
        QTest::newRow("a shorter row") << QByteArray("1,2\n3,4\n5\n") << "Zeile 3 hat 1 Wert, die Zeilen davor 2";
        QTest::newRow("a word among numbers") << QByteArray("# Kamera\n1;2;3\n4;warm;6\n")
                                              << "Zeile 3, Spalte 2: \"warm\" ist keine Zahl";
        QTest::newRow("two decimal commas") << QByteArray("1;2\n3;1,5,5\n") << "Zeile 2, Spalte 2: \"1,5,5\" ist keine Zahl";
        QTest::newRow("a decimal comma and a point")
            << QByteArray("1;2\n3;1,5.5\n") << "Zeile 2, Spalte 2: \"1,5.5\" ist keine Zahl";
        // The message quotes the whole cell, with its own quotation marks inside the outer ones.
        QTest::newRow("text after a quoted number")
            << QByteArray("1.5,2.5,3\n1.5,2.5,\"3\" x\n") << "Zeile 2, Spalte 3: \"\"3\" x\" ist keine Zahl";
        QTest::newRow("only a header") << QByteArray("Width=3\nHeight=2\n") << "Keine Zeile mit Zahlen gefunden";
        QTest::newRow("empty file") << QByteArray() << "Keine Zeile mit Zahlen gefunden";
        // Numbers out of range do not count, so a row of nothing else is no row of numbers.
        QTest::newRow("only numbers beyond a float's reach")
            << QByteArray("1e61,1e61\n") << "Keine Zeile mit Zahlen gefunden";
        QTest::newRow("a first row longer than the next") << QByteArray("1.0,2.0,3.0\n4.0,5.0\n")
                                                         << "Zeile 2 hat 2 Werte, die Zeilen davor 3";
        QTest::newRow("numbers not counting the columns over a longer row")
            << QByteArray("1,3\n1,2,3\n4,5,6\n") << "Zeile 2 hat 3 Werte, die Zeilen davor 2";
        QTest::newRow("a footer under the numbers") << QByteArray("1,2\n3,4\nMax:,4\n")
                                                    << "Zeile 3, Spalte 1: \"Max:\" ist keine Zahl";
        // Frames of one file must agree in height: the second has one row, the first two.
        QTest::newRow("frames of different height") << QByteArray("Frame 1,1,2\n,3,4\nFrame 2,5,6\n")
                                                    << "Zeile 3: Bild 2 hat 1 Zeile, Bild 1 hat 2";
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

    // A file on a share that hands out a byte or two a time: the
    // byte-order mark is found all the same.
    void textInShortReads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("step");
        const QString text = QStringLiteral("Temperatur [°C]\r\n1,5\t2,5\r\n3\t4\r\n");
        // A step of 1 splits the two-byte mark and each UTF-16 unit over separate reads; the UTF-8
        // mark below takes three.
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
        // Scale and offset touch numbers only: 31315 * 0.01 - 273.15 = 40, while the empty cell
        // stays NaN.
        const TextMatrix matrix = ReadText("30000;31315\n;27315\n", ValueTransform{0.01, -273.15});
        const QString mismatch = Mismatch(ValuesOf(matrix.frame(0)), {26.85f, 40, kNaN, 0}, 1e-4);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

QTEST_GUILESS_MAIN(TestImportText)
#include "tst_import_text.moc"
