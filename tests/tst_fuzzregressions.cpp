// Every input that once crashed, hung or misled a fuzz target, kept in
// fuzz/regressions/<target>/, run through the same checks as the target.

#include "fuzz/BitmapChecks.h"
#include "fuzz/CameraChecks.h"
#include "fuzz/MaskChecks.h"
#include "fuzz/MatrixChecks.h"
#include "fuzz/TextLinesChecks.h"
#include "fuzz/TextMatrixChecks.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Qt Test pairs a slot with the one of the same name plus "_data": the data slot fills a table
// with one row per fixture, and the other slot then runs once per row. Every check returns a text
// that is empty when the input passes, so the text itself becomes the failure message.
class TestFuzzRegressions : public QObject
{
    Q_OBJECT

private:
    // Must return void, because QVERIFY2 and QSKIP leave it by a plain return. They end only this
    // helper, so the data slots do nothing after calling it.
    static void addFixtures(const QString &target)
    {
        // QFETCH looks the column up by name and type at run time, so "input" and QByteArray must
        // match the test slots.
        QTest::addColumn<QByteArray>("input");
        const QDir dir(AppFixture::sourcePath(QStringLiteral("fuzz/regressions/") + target));
        // Every target has its folder, so that a wrong path fails instead of
        // passing for a target without fixtures.
        QVERIFY2(dir.exists(), qPrintable(QStringLiteral("no folder ") + dir.path()));
        // Subfolders are left out, and sorting by name keeps the row order the same on every run.
        const QStringList names = dir.entryList(QDir::Files, QDir::Name);
        // A skip raised while the table is being filled skips the whole test slot, which would
        // otherwise have no rows to run on.
        if (names.isEmpty())
            QSKIP("no fixtures for this target yet");
        for (const QString &name : names) {
            QFile file(dir.filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            // The file name becomes the row name, so a failure points at its fixture. The row
            // holds the bytes, so the file may close here, and an empty file still makes a row.
            QTest::newRow(qPrintable(name)) << file.readAll();
        }
    }

private slots:
    void bitmap_data() { addFixtures(QStringLiteral("fuzz_bitmap")); }
    void bitmap()
    {
        QFETCH(QByteArray, input);
        const QString problem = BitmapChecks::CheckLoad(input);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void camera_data() { addFixtures(QStringLiteral("fuzz_camera")); }
    void camera()
    {
        QFETCH(QByteArray, input);
        const QString problem = CameraChecks::CheckRead(input);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void maskFile_data() { addFixtures(QStringLiteral("fuzz_maskfile")); }
    void maskFile()
    {
        QFETCH(QByteArray, input);
        QString problem = MaskChecks::CheckRead(input);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Reached only if the first check passed, since QVERIFY2 returns on failure. The table is
        // built anew for each row, so nothing carries over from the previous input.
        TableTexts table = DefaultTableTexts();
        problem = MaskChecks::CheckTableLoad(input, table);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void maskRoundTrip_data() { addFixtures(QStringLiteral("fuzz_mask_roundtrip")); }
    void maskRoundTrip()
    {
        QFETCH(QByteArray, input);
        const QString problem = MaskChecks::CheckRoundTrip(input);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void textMatrix_data() { addFixtures(QStringLiteral("fuzz_textmatrix")); }
    void textMatrix()
    {
        QFETCH(QByteArray, input);
        const QString problem = TextMatrixChecks::CheckRead(input);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void npy_data() { addFixtures(QStringLiteral("fuzz_npy")); }
    void npy()
    {
        QFETCH(QByteArray, input);
        const QString problem = MatrixChecks::CheckNpy(input);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void tiff_data() { addFixtures(QStringLiteral("fuzz_tiff")); }
    void tiff()
    {
        QFETCH(QByteArray, input);
        const QString problem = MatrixChecks::CheckTiff(input);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void png_data() { addFixtures(QStringLiteral("fuzz_png")); }
    void png()
    {
        QFETCH(QByteArray, input);
        const QString problem = MatrixChecks::CheckPng(input);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void textLines_data() { addFixtures(QStringLiteral("fuzz_textlines")); }
    void textLines()
    {
        QFETCH(QByteArray, input);
        const QString problem = TextLinesChecks::CheckLines(input);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
