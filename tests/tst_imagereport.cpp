/*
 * Checks the image report at three levels: the colour census on pictures built in memory, the
 * report text made from a given picture and census, and the menu command run on the main window.
 * The first two call their functions directly with data rows. The command tests open images
 * through scripted dialogs, run Informationen1Click and read the message box that was recorded,
 * then look at the counts left in the image window. Each test function, and each data row, gets a
 * session of its own.
 */
#include "app/ImageReport.h"
#include "app/TForm1.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "platform/FailureGuard.h"
#include "platform/PictureControl.h"
#include "support/AppFixture.h"
#include "support/ImageFiles.h"
#include "support/ImageWindows.h"
#include "support/Scripted.h"
#include "temperature/TemperatureTableModel.h"

#include <QTemporaryDir>
#include <QtTest>
#include <optional>

// Qt Test keeps column values as meta types, so both types must be declared before addColumn and
// QFETCH can use them.
Q_DECLARE_METATYPE(Picture)
Q_DECLARE_METATYPE(std::optional<ColourCensus>)

namespace {

// The position in the table equals the grey value, which lets the rows below write greys as plain
// indexes.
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
    // Writing through scanLine allows an index that the table does not have, which setPixel would
    // reject. Pixels without a value in the list would stay uninitialised, so callers pass exactly
    // width * height of them.
    for (int i = 0; i < indexes.size(); ++i)
        image.scanLine(i / width)[i % width] = uchar(indexes[i]);
    return image;
}

// A true-colour picture of the given format filled row by row.
QImage Direct(QImage::Format format, int width, int height, const QList<QRgb> &pixels)
{
    QImage image(width, height, format);
    // The list runs along each row in turn: with width 3, entry 4 goes to column 1 of row 1.
    for (int i = 0; i < pixels.size(); ++i)
        image.setPixel(i % width, i / width, pixels[i]);
    return image;
}

// A single row of 1-bit pixels; the table makes bit 0 black and bit 1 white.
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

// Builds a picture without any file behind it. The image is always 24-bit white, so a report that
// says 8 bits per pixel must have taken the number from fileBitsPerPixel and not from the image.
Picture MakePicture(Picture::Kind kind, QSize size, int bitsPerPixel, const QString &path)
{
    Picture picture;
    picture.kind = kind;
    picture.image = QImage(size, QImage::Format_RGB888);
    picture.image.fill(Qt::white);
    picture.fileBitsPerPixel = bitsPerPixel;
    picture.filePath = path;
    return picture;
}

// Takes the place of the temperature table in reportText. Grey 10 becomes "T10", so the expected
// text shows which grey the report asked for.
QString Temperature(uint8_t grey)
{
    return QStringLiteral("T%1").arg(int(grey));
}

} // namespace

// The slots ending in _data supply the rows for the slot of the same name; the others run once.
class TestImageReport : public QObject
{
    Q_OBJECT

private:
    // One directory serves all tests of the run, so a file written again under the same name
    // replaces the earlier one.
    QTemporaryDir m_dir;
    // Held in an optional so that init can build a new session and cleanup can end it, while the
    // test object itself lives on.
    std::optional<AppFixture::Session> m_session;
    // This pointer and the next one point into the session and are valid only between init and
    // cleanup.
    ScriptedFileDialogs *m_dialogs = nullptr;
    ScriptedMessages *m_messages = nullptr;

    QString writeBitmap(const QString &name, const QImage &image) { return WriteBitmapFile(m_dir, name, image); }
    void open(const QString &path) { ImageWindows::open(*m_dialogs, path); }

    // Runs the command and returns the one box it showed.
    MessageRequest reportBox()
    {
        // Boxes from earlier steps are dropped, so that the count below covers this command alone.
        m_messages->shown.clear();
        RunGuarded([] { Form1->Informationen1Click(); });
        // With no box, first() would have nothing to return; with several, it would hide the extra
        // ones. An empty request makes the caller's comparison of the text fail instead.
        if (m_messages->shown.size() != 1)
            return MessageRequest{};
        return m_messages->shown.first();
    }

private slots:
    void init()
    {
        // The session must exist before the pointers into it are taken.
        m_session.emplace();
        m_dialogs = &m_session->dialogs;
        m_messages = &m_session->messages;
    }

    void cleanup()
    {
        // Qt Test calls cleanup after a failed test as well, so the session ends even when a check
        // returns early.
        m_session.reset();
    }

    // The same rows stand in tst_colourcensus.cpp, so a change in what the census returns concerns
    // both lists.
    void census_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("colours");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::addColumn<double>("mean");

        // Index 3 is turned red. The rows with this table differ in whether a pixel uses that
        // index.
        QList<QRgb> greyWithRed = GreyTable();
        greyWithRed[3] = qRgb(255, 0, 0);

        // A picture without pixels has no colours, yet it does not count as grey.
        QTest::newRow("null picture") << QImage() << 0 << false << 0 << 0 << 0.0;
        // 3 * 10 + 3 * 20 + 2 * 200 = 490, over 8 pixels 61.25.
        QTest::newRow("indexed grey")
            << Indexed(4, 2, GreyTable(), {10, 10, 20, 200, 10, 20, 20, 200}) << 3 << true << 10 << 200 << 61.25;
        // Two indexes with one colour count once, but each pixel still weighs in the mean: (5 + 5
        // + 9 + 5) / 4 = 6.
        QTest::newRow("indexed, one colour under two indexes")
            << Indexed(2, 2, {qRgb(5, 5, 5), qRgb(5, 5, 5), qRgb(9, 9, 9)}, {0, 1, 2, 0}) << 2 << true << 5 << 9
            << 6.0;
        // Only indexes 0 and 255 occur, so the red entry must not spoil the grey result; the mean
        // is 255 / 2 = 127.5.
        QTest::newRow("indexed, colour entry not used")
            << Indexed(2, 1, greyWithRed, {0, 255}) << 2 << true << 0 << 255 << 127.5;
        // Here two pixels use the red entry: black and red make two colours, and the picture is no
        // longer grey.
        QTest::newRow("indexed, colour entry used")
            << Indexed(3, 1, greyWithRed, {0, 3, 3}) << 2 << false << 0 << 0 << 0.0;
        // The table ends at index 1, so index 7 counts as black, giving the greys 50 and 0 and a
        // mean of 25.
        QTest::newRow("indexed, index beyond the table reads black")
            << Indexed(2, 1, {qRgb(50, 50, 50), qRgb(60, 60, 60)}, {0, 7}) << 2 << true << 0 << 50 << 25.0;
        // Two white pixels and one black give 510 / 3 = 170.
        QTest::newRow("1 bit") << Mono({1, 1, 0}) << 2 << true << 0 << 255 << 170.0;
        // Six pixels with red twice leave five colours. The last two differ by one step of blue
        // and must stay apart.
        QTest::newRow("24 bit colour")
            << Direct(QImage::Format_RGB888, 3, 2,
                      {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(7, 7, 7), qRgb(0, 0, 255), qRgb(0, 0, 0), qRgb(0, 0, 1)})
            << 5 << false << 0 << 0 << 0.0;
        // Black occurs twice and counts once, but enters the mean twice: 355 / 4 = 88.75.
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
        // The two pixels differ only in alpha, so they are one colour.
        QTest::newRow("32 bit, alpha ignored")
            << Direct(QImage::Format_ARGB32, 2, 1, {qRgba(10, 10, 10, 255), qRgba(10, 10, 10, 0)}) << 1 << true << 10
            << 10 << 10.0;
        // Each row has its own grey, so a band that was skipped or read twice would change the
        // count or the mean, which is 8385 / 130 = 64.5.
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
        // Rows that are not grey carry zeros for the three grey values, and these are not
        // compared.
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
            // The row pointer is fetched anew for each row, since QImage may pad rows and one
            // pointer must not run on across them.
            uchar *pixel = image.scanLine(y);
            for (int x = 0; x < 4096; ++x, pixel += 3) {
                // Each pair of row and column gives a different number from 0 to 2^24 - 1; its
                // three bytes become red, green and blue.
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

    void reportText_data()
    {
        QTest::addColumn<Picture>("picture");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<std::optional<ColourCensus>>("census");
        QTest::addColumn<QString>("text");

        ColourCensus grey;
        grey.colourCount = 3;
        grey.greyOnly = true;
        grey.lowestGrey = 10;
        grey.highestGrey = 200;
        // Chosen to show the rounding: 61.43 must appear as 61,4, with one decimal and a comma.
        grey.meanGrey = 61.43;
        QTest::newRow("grey bitmap")
            << MakePicture(Picture::Kind::Bitmap, {320, 240}, 8, QStringLiteral("/daten/thermo.bmp"))
            << QStringLiteral("thermo    ") << std::optional<ColourCensus>(grey)
            << QStringLiteral("Bild: thermo    \n"
                              "Datei: /daten/thermo.bmp\n"
                              "Größe: 320 × 240 Pixel\n"
                              "Bits pro Pixel der Datei: 8\n"
                              "Anzahl der Farben: 3\n"
                              "Nur Grautöne: ja\n"
                              "Niedrigster Grauwert: 10, Temperatur: T10\n"
                              "Höchster Grauwert: 200, Temperatur: T200\n"
                              "Mittlerer Grauwert: 61,4");

        // The grey values are left alone because the report of a coloured picture ends after the
        // line that says "nein".
        ColourCensus colour;
        // Large counts are written without a thousands separator.
        colour.colourCount = 70000;
        colour.greyOnly = false;
        QTest::newRow("colour bitmap")
            << MakePicture(Picture::Kind::Bitmap, {2, 3}, 24, QStringLiteral("/daten/farbe.bmp"))
            << QStringLiteral("farbe    ") << std::optional<ColourCensus>(colour)
            << QStringLiteral("Bild: farbe    \n"
                              "Datei: /daten/farbe.bmp\n"
                              "Größe: 2 × 3 Pixel\n"
                              "Bits pro Pixel der Datei: 24\n"
                              "Anzahl der Farben: 70000\n"
                              "Nur Grautöne: nein");

        // Zero bits per pixel is reported as "unbekannt", and a missing census puts one sentence
        // in place of the colour and grey lines.
        QTest::newRow("icon")
            << MakePicture(Picture::Kind::Icon, {32, 32}, 0, QStringLiteral("/daten/symbol.ico"))
            << QStringLiteral("symbol    ") << std::optional<ColourCensus>()
            << QStringLiteral("Bild: symbol    \n"
                              "Datei: /daten/symbol.ico\n"
                              "Größe: 32 × 32 Pixel\n"
                              "Bits pro Pixel der Datei: unbekannt\n"
                              "Das Bild ist kein Bitmap, Farben und Grauwerte lassen sich nicht lesen.");
    }
    void reportText()
    {
        QFETCH(Picture, picture);
        QFETCH(QString, caption);
        QFETCH(std::optional<ColourCensus>, census);
        QFETCH(QString, text);
        // The caption goes into the text as given, with its trailing spaces.
        QCOMPARE(ImageReportText(picture, caption, census, Temperature), text);
    }

    void noImageWarns()
    {
        const MessageRequest box = reportBox();
        QCOMPARE(box.kind, MsgKind::Warning);
        QCOMPARE(box.caption, QStringLiteral("Warnung"));
        QCOMPARE(box.text, QStringLiteral("Kein Bild geladen!"));
        QCOMPARE(box.buttons, QList<MsgAnswer>{MsgAnswer::Ok});

        // The same once the only image has been closed again.
        QImage image(2, 2, QImage::Format_RGB888);
        image.fill(Qt::gray);
        open(writeBitmap(QStringLiteral("kurz.bmp"), image));
        QVERIFY(CurrentImage);
        RunGuarded([] { Form1->Lschen2Click(); });
        QVERIFY(!CurrentImage);
        // Closing the last image must bring back the warning and not a report on the closed
        // window.
        QCOMPARE(reportBox().text, QStringLiteral("Kein Bild geladen!"));
    }

    // Opened through the command, counted when the report is asked for, with
    // the temperatures from the table.
    void reportOnOpenedBitmaps()
    {
        // 201 takes the place of one 200, so there are four colours, and the mean 491 / 8 = 61.375
        // is shown as 61,4.
        const QString greyPath =
            writeBitmap(QStringLiteral("grau.bmp"), Indexed(4, 2, GreyTable(), {10, 10, 20, 200, 10, 20, 20, 201}));
        const QString colourPath = writeBitmap(
            QStringLiteral("farbe.bmp"),
            Direct(QImage::Format_RGB888, 2, 1, {qRgb(200, 10, 10), qRgb(10, 200, 10)}));
        QVERIFY(!greyPath.isEmpty() && !colourPath.isEmpty());
        open(greyPath);
        // Kept because CurrentImage moves on when the second bitmap is opened, while this window's
        // count is checked again at the end.
        TForm3 *greyWindow = CurrentImage;
        QVERIFY(greyWindow);
        // Opening a bitmap does not count its colours; the count is still zero until the report is
        // asked for.
        QCOMPARE(greyWindow->ColorCount, 0);
        // Only the lowest and highest grey of the picture get a text, as these are the two
        // temperatures the report shows.
        Form1->TemperatureTable->setText(10, QStringLiteral("20,5 °C"));
        Form1->TemperatureTable->setText(201, QStringLiteral("71 °C"));

        MessageRequest box = reportBox();
        QCOMPARE(box.kind, MsgKind::Information);
        QCOMPARE(box.caption, QStringLiteral("Information"));
        QCOMPARE(box.buttons, QList<MsgAnswer>{MsgAnswer::Ok});
        QCOMPARE(box.text, QStringLiteral("Bild: grau    \n"
                                          "Datei: %1\n"
                                          "Größe: 4 × 2 Pixel\n"
                                          "Bits pro Pixel der Datei: 8\n"
                                          "Anzahl der Farben: 4\n"
                                          "Nur Grautöne: ja\n"
                                          "Niedrigster Grauwert: 10, Temperatur: 20,5 °C\n"
                                          "Höchster Grauwert: 201, Temperatur: 71 °C\n"
                                          "Mittlerer Grauwert: 61,4")
                                .arg(greyPath));
        // The command also stores its result in the window.
        QCOMPARE(greyWindow->ColorCount, 4);
        QVERIFY(greyWindow->GrayOnly);

        // The report is on the current image, not the first.
        open(colourPath);
        TForm3 *colourWindow = CurrentImage;
        QVERIFY(colourWindow && colourWindow != greyWindow);
        box = reportBox();
        // Only the start and the end of this report are compared; the full wording is covered by
        // the grey one.
        QVERIFY2(box.text.startsWith(QStringLiteral("Bild: farbe    \nDatei: %1\n").arg(colourPath)),
                 qPrintable(box.text));
        QVERIFY2(box.text.endsWith(QStringLiteral("Anzahl der Farben: 2\nNur Grautöne: nein")), qPrintable(box.text));
        QCOMPARE(colourWindow->ColorCount, 2);
        QVERIFY(!colourWindow->GrayOnly);
        // The report on the second image leaves the count of the first window as it was.
        QCOMPARE(greyWindow->ColorCount, 4);
    }

    void reportOnIconCountsNothing()
    {
        QImage image(2, 2, QImage::Format_RGB888);
        image.fill(Qt::gray);
        open(writeBitmap(QStringLiteral("symbol.bmp"), image));
        QVERIFY(CurrentImage);
        // An ordinary window is opened first and its picture is then replaced by an icon, so the
        // command meets a current image that is not a bitmap.
        CurrentImage->Image1->setPicture(
            MakePicture(Picture::Kind::Icon, {16, 16}, 4, QStringLiteral("/daten/symbol.ico")));

        const MessageRequest box = reportBox();
        QCOMPARE(box.kind, MsgKind::Information);
        // Unlike the icon row in reportText_data, this picture has a known depth, so the number 4
        // is shown even though no colours are read.
        QVERIFY2(box.text.endsWith(QStringLiteral(
                     "Bits pro Pixel der Datei: 4\n"
                     "Das Bild ist kein Bitmap, Farben und Grauwerte lassen sich nicht lesen.")),
                 qPrintable(box.text));
        // Without a census the window keeps the values it had after opening.
        QCOMPARE(CurrentImage->ColorCount, 0);
        QVERIFY(!CurrentImage->GrayOnly);
    }
};

// The command tests need real windows, so the test runs with a full application object.
QTEST_MAIN(TestImageReport)
#include "tst_imagereport.moc"
