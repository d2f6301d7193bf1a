// The .npy reader: types, byte orders, Fortran order, frames, errors.
#include "formats/MatrixReader.h"
#include "support/MatrixFiles.h"

#include <QBuffer>
#include <QtTest>
#include <cmath>

// Qt Test runs each private slot as a test and feeds a slot from the one with the same name plus
// _data, so npy and npy_data must be renamed together, as must fileErrors and fileErrors_data.
class TestImportNpy : public QObject
{
    Q_OBJECT

private slots:
    void npy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("frame");
        // Listed row by row: for shape (2, 3) the first three numbers are row 0 and the last three
        // row 1.
        QTest::addColumn<Floats>("values");   // of that frame, 3 wide
        const auto values = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
        const Floats expected{1, 2, 3, 4, 5, 6};
        QTest::newRow("float32 little-endian")
            << Npy("<f4", false, "(2, 3)", Samples<float>(values, false)) << 1 << 0 << expected;
        // The type string and the last argument of Samples must agree on byte order: '>' goes with
        // true, '<' with false.
        QTest::newRow("float64 big-endian") << Npy(">f8", false, "(2, 3)", Samples<double>(values, true)) << 1 << 0
                                            << expected;
        QTest::newRow("int16") << Npy("<i2", false, "(2, 3)", Samples<qint16>({-1, 2, 3, 4, 5, -6}, false)) << 1 << 0
                               << Floats{-1, 2, 3, 4, 5, -6};
        // 65535 has the bit pattern of -1 in 16 bits, so a reader that took the type as signed
        // would fail here.
        QTest::newRow("uint16 big-endian") << Npy(">u2", false, "(2, 3)", Samples<quint16>({1, 2, 3, 4, 5, 65535}, true))
                                           << 1 << 0 << Floats{1, 2, 3, 4, 5, 65535};
        QTest::newRow("int32") << Npy("<i4", false, "(2, 3)", Samples<qint32>(values, false)) << 1 << 0 << expected;
        // Infinity is expected to come out as NaN too: sample 3 goes in as INFINITY and is
        // compared with kNaN.
        QTest::newRow("float32, NaN and infinity")
            << Npy("<f4", false, "(2, 3)", Samples<float>({1, NAN, 3, INFINITY, 5, 6}, false)) << 1 << 0
            << Floats{1, kNaN, 3, kNaN, 5, 6};
        // Column by column: (0,0) (1,0) (0,1) (1,1) (0,2) (1,2).
        QTest::newRow("Fortran order") << Npy("<f4", true, "(2, 3)", Samples<float>({1, 4, 2, 5, 3, 6}, false)) << 1 << 0
                                       << expected;
        // Frame 0 is all zeros, so reading the wrong frame shows at once. Frame 1 starts at sample
        // 1 · 2 · 3 = 6.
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
        // On failure the check macros return from this lambda only, not from the slot; how tells
        // in the message which opening went wrong.
        ForBothOpenings(bytes, QStringLiteral("m.npy"), {}, [&](MatrixReader &reader, const char *how) {
            QCOMPARE(reader.frameCount(), frames);
            const TemperatureMatrix matrix = reader.frame(frame);
            // The values are compared as a flat list, which alone would not tell 2 rows of 3 from
            // 3 rows of 2.
            QCOMPARE(matrix.width(), 3);
            const QString mismatch = Mismatch(ValuesOf(matrix), values);
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(how), mismatch)));
        });
    }

    // Every frame of a Fortran-order array, asked for one after another
    // and one again, as --frame all and a second pass do.
    void fortranFramesInTurn()
    {
        // Element (f, y, x) at f + 3 · (y + 2 · x), valued 100 f + 10 y + x.
        QList<double> samples(3 * 2 * 2);
        // Each value spells out its own position, so a mix-up of axes can be read off the
        // mismatch. For f = 2, y = 1, x = 0 the index is 2 + 3 · 1 = 5 and the value 210.
        for (int f = 0; f < 3; ++f)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    samples[f + 3 * (y + 2 * x)] = 100 * f + 10 * y + x;
        QByteArray data;
        for (const double sample : samples)
            data += Samples<qint16>({sample}, false);
        ForBothOpenings(Npy("<i2", true, "(3, 2, 2)", data), QStringLiteral("f.npy"), {},
                        [&](MatrixReader &reader, const char *how) {
                            QCOMPARE(reader.frameCount(), 3);
                            // Frame 2 is asked for twice on the same reader: the second request
                            // must give the same values as the first.
                            for (const int f : {0, 1, 2, 2}) {
                                const QString mismatch =
                                    Mismatch(ValuesOf(reader.frame(f)),
                                             Floats{100.0f * f, 100.0f * f + 1, 100.0f * f + 10, 100.0f * f + 11});
                                QVERIFY2(mismatch.isEmpty(),
                                         qPrintable(QStringLiteral("%1, frame %2: %3").arg(QLatin1String(how)).arg(f).arg(mismatch)));
                            }
                        });
    }

    // Float32 as it is used is shared with the buffer, not copied: the
    // matrix holds the bytes when the buffer and its array are gone.
    void matrixOutlivesItsBuffer()
    {
        Floats values;
        // Eighths are exact in binary, up to 3071 / 8 = 383.875, so no rounding enters the
        // comparison.
        for (int i = 0; i < 64 * 48; ++i)
            values << float(i) / 8;
        // Declared outside the block so that it outlives data and buffer, which are destroyed at
        // the closing brace. The comparison has to stay after that brace.
        TemperatureMatrix matrix;
        {
            QByteArray data(reinterpret_cast<const char *>(values.constData()), values.size() * 4);
            QBuffer buffer;
            // The shape gives height before width: 48 rows of 64. The data must be set before
            // open, as QBuffer ignores setData while it is open.
            buffer.setData(Npy("<f4", false, "(48, 64)", data));
            QVERIFY(buffer.open(QIODevice::ReadOnly));
            matrix = OpenMatrixDevice(buffer, QStringLiteral("eingebettet"), {})->frame(0);
        }
        const QString mismatch = Mismatch(ValuesOf(matrix), values);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void fileErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("npy, no array") << "m.npy" << QByteArray("1,2\n") << "Keine gültige .npy-Datei: Kennung fehlt";
        QTest::newRow("npy, one dimension") << "m.npy" << Npy("<f4", false, "(3,)", Samples<float>({1, 2, 3}, false))
                                            << "Das Feld hat 1 Dimension; ein Bild braucht 2 (Höhe, Breite) oder 3 "
                                               "(Bilder, Höhe, Breite)";
        // Eight bytes are exactly one element of this type, so the data are complete and only the
        // type can be rejected.
        QTest::newRow("npy, complex numbers")
            << "m.npy" << Npy("<c8", false, "(1, 1)", QByteArray(8, '\0'))
            << "Keine gültige .npy-Datei: Datentyp nicht unterstützt (float32, float64, int8/16/32, uint8/16/32)";
        // The shape asks for 6 floats, 24 bytes, but only 12 follow the header.
        QTest::newRow("npy, cut short") << "m.npy" << Npy("<f4", false, "(2, 3)", Samples<float>({1, 2, 3}, false))
                                        << "Die .npy-Datei endet vor ihren Daten";
    }
    void fileErrors()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // The whole text is compared, so rewording a message in the reader means changing its row
        // above.
        QCOMPARE(FailureOfReading(bytes, name), message);
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The moc file is included below because
// the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestImportNpy)
#include "tst_import_npy.moc"
