// The pixel probe: pointer conversion, the probing state driven by real
// mouse events, the read-outs, the swatch and the temperature panel.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "model/PixelReader.h"
#include "inspect/PointerToBitmap.h"
#include "platform/PictureControl.h"
#include "platform/SpinEdit.h"
#include "platform/StatusBar.h"
#include "platform/Swatch.h"
#include "support/AppFixture.h"
#include "support/ImageFiles.h"
#include "support/ImageWindows.h"
#include "support/PixelFormats.h"
#include "support/Scripted.h"
#include "temperature/TemperatureTableModel.h"

#include <QImageReader>
#include <QImageWriter>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <limits>
#include <memory>

namespace {

// Kept without its full stop; iconFailsAndEndsProbing appends one before comparing with the
// message shown.
const QString kNoBitmap = QStringLiteral("Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält");
// Marker written to status panel 1 before a probe. Finding it there afterwards proves that the
// probe left the panel alone, which is what a colour that is not grey must do.
const QString kPanelBefore = QStringLiteral("vorher");
// Marker for the two position read-outs. It has to be a value that none of the marked tests can
// produce; 0 or a small negative number would not do, since the pointer may legitimately be at or
// left of the picture's edge.
constexpr int kUntouched = -999;

// Palette index of a colour that is not grey.
constexpr int kNotGreyIndex = 201;

// The five probe read-outs as one value, so a test can take them at one moment and compare them
// after later mouse events.
struct ReadOut
{
    int x, y, red, green, blue;
};

// Filled by position: SpinEdit1 and SpinEdit2 give x and y, SpinEdit3 to SpinEdit5 red, green and
// blue. Reordering the members of ReadOut would mix these up without a compile error.
ReadOut CurrentReadOut()
{
    return {Form2->SpinEdit1->value(), Form2->SpinEdit2->value(), Form2->SpinEdit3->value(),
            Form2->SpinEdit4->value(), Form2->SpinEdit5->value()};
}

// Puts values in every read-out that no fixture pixel produces; the colour 7, 8, 9 occurs in
// neither bitmap. Whatever differs afterwards was written by a probe. The swatch is not reset
// here, so a test that needs it marked has to fill it itself.
void MarkReadOuts()
{
    Form2->SpinEdit1->setValue(kUntouched);
    Form2->SpinEdit2->setValue(kUntouched);
    Form2->SpinEdit3->setValue(7);
    Form2->SpinEdit4->setValue(8);
    Form2->SpinEdit5->setValue(9);
    Form1->StatusBar1->setPanelText(1, kPanelBefore);
}

// Samples the bottom-right pixel of the swatch bitmap, so a fill that stops short of the far
// corner is noticed. Without a bitmap it returns an invalid QColor, which differs from each colour
// the tests expect.
QColor SwatchColor()
{
    const QImage &bitmap = Form2->Image1->bitmap();
    return bitmap.isNull() ? QColor() : QColor(bitmap.pixel(bitmap.width() - 1, bitmap.height() - 1));
}

// Any letter other than L and R counts as the middle button, so a mistyped letter in a script is
// not reported.
Qt::MouseButton ButtonOf(QChar letter)
{
    return letter == u'L' ? Qt::LeftButton : letter == u'R' ? Qt::RightButton : Qt::MiddleButton;
}

} // namespace

class ProbeTest : public QObject
{
    Q_OBJECT

private:
    // Holds the picture files written once by initTestCase and shared by all tests. QTemporaryDir
    // removes the folder when the test object goes, so tests must not alter the files.
    QTemporaryDir m_dir;
    // Replaced for each test and each data row, so the list of messages shown starts empty and a
    // check on its size counts the current test alone.
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<ScriptedFileDialogs> m_dialogs;

    QString fixture(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void conversion_data();
    void conversion();
    void stateTable_data();
    void stateTable();
    void probeAtZoom_data();
    void probeAtZoom();
    void readOut_data();
    void readOut();
    void readsEveryPixelFormat_data();
    void readsEveryPixelFormat();
    void dragLeavesPicture();
    void eachWindowConvertsWithItsOwnZoom();
    void deactivationEndsProbing_data();
    void deactivationEndsProbing();
    void iconFailsAndEndsProbing();
    void windowWithoutZoomIgnoresMouse();
    void typingIntoReadOutChangesNothing();
    void fractionalPositionGivesPixelItIsIn();
};

// Writes the three picture files that the tests open by name. The marked pixels sit where the zoom
// tests will land, so changing a position or a grey level here means changing the expected values
// there too.
void ProbeTest::initTestCase()
{
    QVERIFY(m_dir.isValid());

    // 130 x 130 grey levels; palette entry kNotGreyIndex is (200, 200, 201).
    QImage grey = GreyPicture(130, 130);
    // Differs from grey by one step in blue. It proves that the test for grey looks at the colour
    // behind the index, and that it needs all three channels equal.
    grey.setColor(kNotGreyIndex, qRgb(200, 200, 201));
    // On an indexed image, fill and setPixel take palette indices, not colours. The background is
    // therefore index 50, and each pixel set below can be told from its surroundings by its value.
    grey.fill(50);
    grey.setPixel(0, 0, 10);
    // At 25 percent one pointer step spans four bitmap pixels, so the pointer at 10,3 lands on
    // 40,12 and at 11,3 on 44,12. The pixel at 64,64 belongs to pointer 1,1 at 1.5625 percent,
    // where a step spans 64.
    grey.setPixel(40, 12, 128);
    grey.setPixel(44, 12, 0);
    grey.setPixel(64, 64, 255);
    grey.setPixel(3, 2, kNotGreyIndex);
    grey.setPixel(129, 129, 77);
    QVERIFY(WriteBmp(fixture(QStringLiteral("grey8.bmp")), grey));

    // Each marked pixel settles one question: 0,0 has three different channels, so a swapped
    // channel order shows; 1,0 is almost grey; 2,0 is exactly grey although the file has no
    // palette; 7,3 is the last pixel of the last row.
    QImage colour(8, 4, QImage::Format_RGB888);
    colour.fill(qRgb(1, 2, 3));
    colour.setPixel(0, 0, qRgb(10, 20, 30));
    colour.setPixel(1, 0, qRgb(200, 200, 201));
    colour.setPixel(2, 0, qRgb(77, 77, 77));
    colour.setPixel(7, 3, qRgb(0, 0, 255));
    QVERIFY(WriteBmp(fixture(QStringLiteral("colour24.bmp")), colour));

    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(qRgba(255, 0, 0, 255));
    QImageWriter iconWriter(fixture(QStringLiteral("emblem.ico")), "ico");
    QVERIFY2(iconWriter.write(icon), qPrintable(iconWriter.errorString()));
}

// QtTest calls this before every test function and data row. The scripted messages and dialogs
// exist before the application starts, and ProbeActive is cleared because it is shared state that
// an earlier test may have left set.
void ProbeTest::init()
{
    m_messages = std::make_unique<ScriptedMessages>();
    m_dialogs = std::make_unique<ScriptedFileDialogs>();
    ProbeActive = false;
    AppFixture::start();
}

// Runs after failed tests as well, and undoes init in reverse: the application stops first, while
// the scripted dialogs and messages it may still use exist.
void ProbeTest::cleanup()
{
    AppFixture::stop();
    ProbeActive = false;
    m_dialogs.reset();
    m_messages.reset();
}

// The expected value is pointer x 100 / zoom. The rows cover the zoom steps, both signs, values
// beyond the picture, products too large for 32 bits, and zooms where the quotient is not whole.
void ProbeTest::conversion_data()
{
    QTest::addColumn<int>("pointer");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("bitmap");

    // Each step halves the one before, so factor doubles along with it: 10 gives 10 at 100
    // percent, 20 at 50 and 640 at 1.5625, where factor is 64.
    const double steps[] = {100, 50, 25, 12.5, 6.25, 3.125, 1.5625};
    int factor = 1;
    for (double zoom : steps) {
        QTest::addRow("10 at %g", zoom) << 10 << zoom << 10 * factor;
        QTest::addRow("-7 at %g", zoom) << -7 << zoom << -7 * factor;
        factor *= 2;
    }
    QTest::newRow("0 at 100") << 0 << 100.0 << 0;
    QTest::newRow("11 at 25") << 11 << 25.0 << 44;
    QTest::newRow("1 at 1.5625") << 1 << 1.5625 << 64;
    QTest::newRow("-5 at 50") << -5 << 50.0 << -10;
    QTest::newRow("past the edge 8000 at 1.5625") << 8000 << 1.5625 << 512000;
    // v x 100 beyond the 32-bit range must still be exact.
    QTest::newRow("30000000 at 100") << 30000000 << 100.0 << 30000000;
    // The product -3000000000 lies below the smallest 32-bit integer, while the result -60000000
    // fits again. An intermediate value held in an int would overflow.
    QTest::newRow("-30000000 at 50") << -30000000 << 50.0 << -60000000;
    // Zooms that are no step: nearest integer, an exact half to the even one.
    QTest::newRow("1 at 37.5 (2.67)") << 1 << 37.5 << 3;
    QTest::newRow("2 at 37.5 (5.33)") << 2 << 37.5 << 5;
    // 100 / 40 is 2.5 and goes to the even 2, while 300 / 40 is 7.5 and goes to the even 8.
    // Rounding halves upward would give 3 in the first case, and the negative rows show that the
    // rule is symmetric about zero.
    QTest::newRow("1 at 40 (2.5)") << 1 << 40.0 << 2;
    QTest::newRow("3 at 40 (7.5)") << 3 << 40.0 << 8;
    QTest::newRow("-1 at 40 (-2.5)") << -1 << 40.0 << -2;
    QTest::newRow("-3 at 40 (-7.5)") << -3 << 40.0 << -8;
    QTest::newRow("2 at 80 (2.5)") << 2 << 80.0 << 2;
    // Above 100 percent several pointer positions share a bitmap pixel: 1 gives 0.5 and goes to 0,
    // 3 gives 1.5 and goes to 2.
    QTest::newRow("1 at 200 (0.5)") << 1 << 200.0 << 0;
    QTest::newRow("3 at 200 (1.5)") << 3 << 200.0 << 2;
}

void ProbeTest::conversion()
{
    QFETCH(int, pointer);
    QFETCH(double, zoom);
    QFETCH(int, bitmap);
    QCOMPARE(PointerToBitmap(pointer, zoom), bitmap);
}

// Each script is a list of mouse actions at picture points (zoom 100):
// "L+" / "L-" press / release the left button, "R" and "M" the right and
// middle ones, "mv" moves, "mark" resets the read-outs to tell whether the
// following actions probe. The window system moves the pointer before a
// press or release elsewhere, so those come where the pointer already is.
void ProbeTest::stateTable_data()
{
    // "shown" is the position in the read-outs when the script ends, which is the last probed
    // point since the latest mark. "active" is ProbeActive at that same moment, before the test
    // releases the buttons still held.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QPoint>("shown");
    QTest::addColumn<bool>("active");

    // Expected where nothing has probed since the read-outs were last marked.
    const QPoint none(kUntouched, kUntouched);
    QTest::newRow("left press probes at the press point") << "L+@10,3" << QPoint(10, 3) << true;
    QTest::newRow("move with left held probes") << "L+@1,1 mv@5,6" << QPoint(5, 6) << true;
    // The pointer is already at 7,8 and the move there has probed. The mark wipes that result, so
    // the position can come back only through the right press itself.
    QTest::newRow("right press with left held probes") << "L+@1,1 mv@7,8 mark R+@7,8" << QPoint(7, 8) << true;
    QTest::newRow("middle press with left held probes") << "L+@1,1 mv@7,8 mark M+@7,8" << QPoint(7, 8) << true;
    QTest::newRow("right release keeps probing") << "L+@1,1 R+@7,8 R-@7,8 mv@9,9" << QPoint(9, 9) << true;
    QTest::newRow("left release ends without probing") << "L+@1,1 mv@2,2 mark L-@2,2" << none << false;
    // The read-outs keep 1,1 from the press: the release ends probing without clearing them, and
    // the later move to 6,6 must not write.
    QTest::newRow("move after left release does nothing") << "L+@1,1 L-@1,1 mv@6,6" << QPoint(1, 1) << false;
    // The left button decides alone. Once it is up, neither a move with the right button held nor
    // a further middle press may probe.
    QTest::newRow("right held after left release does nothing")
        << "L+@1,1 R+@2,2 L-@2,2 mark mv@6,6 M+@7,7" << none << false;
    QTest::newRow("next left press probes again") << "L+@1,1 L-@1,1 L+@3,4" << QPoint(3, 4) << true;
    QTest::newRow("right press alone does nothing") << "R+@7,8 mv@9,9 R-@9,9" << none << false;
    QTest::newRow("middle press alone does nothing") << "M+@7,8 mv@9,9" << none << false;
    QTest::newRow("move without a button does nothing") << "mv@5,5 mv@6,6" << none << false;
}

// Plays the script on a freshly opened window, takes the results, and compares them after all
// buttons are up again. At zoom 100 the points in the script are bitmap positions too.
void ProbeTest::stateTable()
{
    QFETCH(QString, script);
    QFETCH(QPoint, shown);
    QFETCH(bool, active);

    TForm3 *window = ImageWindows::open(*m_dialogs, fixture(QStringLiteral("grey8.bmp")));
    QVERIFY(window);
    MarkReadOuts();

    // The buttons the script has pressed and not released, and the last pointer position. Both are
    // needed to release what is left over once the script has run.
    Qt::MouseButtons held;
    QPoint last;
    for (const QString &step : script.split(u' ')) {
        if (step == QStringLiteral("mark")) {
            MarkReadOuts();
            continue;
        }
        // "L+@10,3" splits into the action "L+" and the point "10,3". Every step except mark must
        // carry an @ and two numbers, since parts[1] and xy[1] are read without a check.
        const QStringList parts = step.split(u'@');
        const QStringList xy = parts[1].split(u',');
        last = QPoint(xy[0].toInt(), xy[1].toInt());
        const QString action = parts[0];
        // "mv" is matched as a whole before the last character is examined. What then does not end
        // in a plus counts as a release, and the first letter names the button.
        if (action == QStringLiteral("mv")) {
            ImageWindows::move(window, last);
        } else if (action.endsWith(u'+')) {
            ImageWindows::press(window, ButtonOf(action[0]), last);
            held |= ButtonOf(action[0]);
        } else {
            ImageWindows::release(window, ButtonOf(action[0]), last);
            held &= ~ButtonOf(action[0]);
        }
    }
    // Both values are taken before the clean-up below, because releasing a held left button ends
    // probing and would turn ProbeActive false for every row.
    const ReadOut readOut = CurrentReadOut();
    const bool wasActive = ProbeActive;
    // Done before the comparisons, since a failing QCOMPARE leaves the function at once and would
    // skip it, leaving a button pressed for the next row.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (held & button)
            ImageWindows::release(window, button, last);

    QCOMPARE(QPoint(readOut.x, readOut.y), shown);
    QCOMPARE(wasActive, active);
    QVERIFY(m_messages->shown.isEmpty());
}

// zoomOutPresses is the number of clicks on Zoommin, each of which halves the zoom: two lead to 25
// percent, six to 1.5625. The press and move points are on the zoomed picture, the shown points in
// the bitmap.
void ProbeTest::probeAtZoom_data()
{
    QTest::addColumn<int>("zoomOutPresses");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("moveTo");
    QTest::addColumn<QPoint>("pressShows");
    QTest::addColumn<QPoint>("moveShows");

    QTest::newRow("100") << 0 << QPoint(0, 0) << QPoint(129, 129) << QPoint(0, 0) << QPoint(129, 129);
    // One pointer step to the right, from 10 to 11, moves the probe four bitmap pixels, from 40 to
    // 44. The two pixels have different greys, so a reading from the wrong one is noticed.
    QTest::newRow("25") << 2 << QPoint(10, 3) << QPoint(11, 3) << QPoint(40, 12) << QPoint(44, 12);
    QTest::newRow("1.5625") << 6 << QPoint(1, 1) << QPoint(0, 1) << QPoint(64, 64) << QPoint(0, 64);
}

void ProbeTest::probeAtZoom()
{
    QFETCH(int, zoomOutPresses);
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, moveTo);
    QFETCH(QPoint, pressShows);
    QFETCH(QPoint, moveShows);

    TForm3 *window = ImageWindows::open(*m_dialogs, fixture(QStringLiteral("grey8.bmp")));
    QVERIFY(window);
    for (int i = 0; i < zoomOutPresses; ++i)
        Form2->Zoommin->click();
    // Indexed below with bitmap positions, so it has to be the picture at its full size. At 25
    // percent the position 44,12 would lie beyond a picture shrunk to about 33 pixels.
    const QImage picture = window->Image1->picture().image;

    ImageWindows::press(window, Qt::LeftButton, pressAt);
    ReadOut readOut = CurrentReadOut();
    QCOMPARE(QPoint(readOut.x, readOut.y), pressShows);
    // Red alone is enough, because the pixels probed here are grey.
    QCOMPARE(readOut.red, qRed(picture.pixel(pressShows)));

    ImageWindows::move(window, moveTo);
    readOut = CurrentReadOut();
    // Released before the results of the move are compared, so that a failure there does not leave
    // the button held.
    ImageWindows::release(window, Qt::LeftButton, moveTo);
    QCOMPARE(QPoint(readOut.x, readOut.y), moveShows);
    QCOMPARE(readOut.red, qRed(picture.pixel(moveShows)));
}

// The panel follows the colour: a grey level with an entry shows its text, one without shows "kein
// Eintrag" and the level, and any other colour leaves the panel as it was.
void ProbeTest::readOut_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("panel");
    // Before the probe: "" nothing, "emptied" the entry of grey level 10
    // emptied, "Löschen" the table reset.
    QTest::addColumn<QString>("tableChange");

    const QString grey = QStringLiteral("grey8.bmp");
    const QString colour = QStringLiteral("colour24.bmp");
    QTest::newRow("8-bit top-left") << grey << QPoint(0, 0) << QColor(10, 10, 10) << "kein Eintrag (10)" << "";
    QTest::newRow("8-bit grey 128") << grey << QPoint(40, 12) << QColor(128, 128, 128) << "36,6 °C" << "";
    QTest::newRow("8-bit black") << grey << QPoint(44, 12) << QColor(0, 0, 0) << "kein Eintrag (0)" << "";
    QTest::newRow("8-bit bottom-right") << grey << QPoint(129, 129) << QColor(77, 77, 77) << "kein Eintrag (77)"
                                        << "";
    // The pixel holds index 201, but its palette colour is 200, 200, 201. It counts as a colour
    // and the panel stays, even though the file is an 8-bit grey picture.
    QTest::newRow("8-bit palette entry not grey") << grey << QPoint(3, 2) << QColor(200, 200, 201) << kPanelBefore
                                                  << "";
    QTest::newRow("24-bit colour") << colour << QPoint(0, 0) << QColor(10, 20, 30) << kPanelBefore << "";
    QTest::newRow("24-bit almost grey") << colour << QPoint(1, 0) << QColor(200, 200, 201) << kPanelBefore << "";
    QTest::newRow("24-bit grey") << colour << QPoint(2, 0) << QColor(77, 77, 77) << "kein Eintrag (77)" << "";
    QTest::newRow("24-bit bottom-right blue") << colour << QPoint(7, 3) << QColor(0, 0, 255) << kPanelBefore << "";
    // An entry set to empty text is not the same as no entry: the panel is cleared, where the
    // first row, with the same pixel, shows "kein Eintrag (10)".
    QTest::newRow("emptied entry") << grey << QPoint(0, 0) << QColor(10, 10, 10) << "" << "emptied";
    QTest::newRow("after Löschen, a colour") << colour << QPoint(0, 0) << QColor(10, 20, 30) << kPanelBefore
                                             << "Löschen";
    // The test gives level 128 the text "36,6 °C" before the reset, so "kein Eintrag (128)" shows
    // that Löschen removed it.
    QTest::newRow("after Löschen, a grey") << grey << QPoint(40, 12) << QColor(128, 128, 128) << "kein Eintrag (128)"
                                           << "Löschen";
}

// Opens the file, prepares the temperature table, and probes with a single click. The results are
// read after the release, which relies on a left release leaving the read-outs alone, as
// stateTable checks.
void ProbeTest::readOut()
{
    QFETCH(QString, file);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    QFETCH(QString, panel);
    QFETCH(QString, tableChange);

    TForm3 *window = ImageWindows::open(*m_dialogs, fixture(file));
    QVERIFY(window);
    Form1->TemperatureTable->setText(128, QStringLiteral("36,6 °C"));
    // Comes before the table changes, so that the check after Lschen1Click can tell that resetting
    // the table does not touch the panel by itself.
    MarkReadOuts();
    if (tableChange == u"emptied")
        Form1->TemperatureTable->setText(10, QString());
    if (tableChange == u"Löschen") {
        Form1->Lschen1Click();
        QCOMPARE(Form1->StatusBar1->panelText(1), kPanelBefore);
    }

    ImageWindows::press(window, Qt::LeftButton, at);
    ImageWindows::release(window, Qt::LeftButton, at);

    const ReadOut readOut = CurrentReadOut();
    QCOMPARE(QPoint(readOut.x, readOut.y), at);
    QCOMPARE(QColor(readOut.red, readOut.green, readOut.blue), colour);
    QCOMPARE(Form1->StatusBar1->panelText(1), panel);
    // The swatch keeps its fixed size whatever picture was probed. SwatchColor samples the last
    // pixel of this area.
    QCOMPARE(Form2->Image1->bitmap().size(), QSize(51, 15));
    QCOMPARE(SwatchColor(), colour);
}

// Each sample pairs a picture in one pixel format with the same picture in its expected colours,
// so a new format needs no more than a new sample.
void ProbeTest::readsEveryPixelFormat_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QImage>("expected");
    for (const FormatSample &sample : PicturesInEveryFormat())
        QTest::newRow(qPrintable(sample.name)) << sample.picture << sample.expected;
}

// Calls ReadColorValue directly on a Picture built here, without a window or the mouse. Every
// pixel is compared by red, green and blue; alpha plays no part in the expected value.
void ProbeTest::readsEveryPixelFormat()
{
    QFETCH(QImage, image);
    QFETCH(QImage, expected);
    Picture picture;
    picture.kind = Picture::Kind::Bitmap;
    picture.image = image;

    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            QCOMPARE(ReadColorValue(picture, x, y),
                     MakeColorValue(uint8_t(qRed(want)), uint8_t(qGreen(want)), uint8_t(qBlue(want))));
        }
    }
    // One step past each of the four edges, then the extreme values of a 32-bit integer. The
    // extremes matter because a drag at a small zoom multiplies the pointer position, and the
    // range check must hold for whatever comes out.
    for (const QPoint outside : {QPoint(-1, 0), QPoint(0, -1), QPoint(image.width(), 0), QPoint(0, image.height()),
                                 QPoint(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())})
        QCOMPARE(ReadColorValue(picture, outside.x(), outside.y()), kOutsideBitmap);
}

// With the left button held, the picture keeps receiving moves outside its area. Positions there
// are converted like any other and may be negative, while the colour reads as white.
void ProbeTest::dragLeavesPicture()
{
    TForm3 *window = ImageWindows::open(*m_dialogs, fixture(QStringLiteral("grey8.bmp")));
    QVERIFY(window);
    Form2->Zoommin->click();
    QCOMPARE(window->Zoom, 50.0);
    // White outside the picture is looked up as grey level 255, so that level gets a text that can
    // be recognised in the panel.
    Form1->TemperatureTable->setText(255, QStringLiteral("heiß"));
    const QSize picture = window->Image1->size();

    // At 50 percent the point 3,6 is bitmap pixel 6,12, which is plain background of grey 50.
    ImageWindows::press(window, Qt::LeftButton, QPoint(3, 6));
    QCOMPARE(CurrentReadOut().red, 50);

    // A point relative to the picture's top-left corner, and the bitmap position it must show,
    // twice as far out at 50 percent: -5,6 becomes -10,12.
    struct Outside { QPoint onPicture; QPoint shown; };
    const Outside points[] = {
        {QPoint(-5, 6), QPoint(-10, 12)},
        {QPoint(3, -40), QPoint(6, -80)},
        {QPoint(picture.width(), 6), QPoint(2 * picture.width(), 12)},
        {QPoint(picture.width() + 200, picture.height() + 100),
         QPoint(2 * (picture.width() + 200), 2 * (picture.height() + 100))},
    };
    for (const Outside &point : points) {
        // Reset for each point, otherwise the text left by the previous point would satisfy the
        // check even if this move wrote nothing.
        Form1->StatusBar1->setPanelText(1, kPanelBefore);
        ImageWindows::move(window, point.onPicture);
        const ReadOut readOut = CurrentReadOut();
        QCOMPARE(QPoint(readOut.x, readOut.y), point.shown);
        QCOMPARE(QColor(readOut.red, readOut.green, readOut.blue), QColor(255, 255, 255));
        QCOMPARE(Form1->StatusBar1->panelText(1), QStringLiteral("heiß"));
        QCOMPARE(SwatchColor(), QColor(Qt::white));
    }

    // Back over the picture the probe reads it again; the release far
    // outside still reaches the picture and ends probing.
    ImageWindows::move(window, QPoint(0, 0));
    QCOMPARE(CurrentReadOut().red, 10);
    ImageWindows::release(window, Qt::LeftButton, QPoint(-30, -30));
    QVERIFY(!ProbeActive);
    QVERIFY(m_messages->shown.isEmpty());
}

// Two windows show the same file at different zooms, and the same pointer position is probed in
// each. The conversion must use the zoom of the window under the mouse, not that of the window
// opened or zoomed last.
void ProbeTest::eachWindowConvertsWithItsOwnZoom()
{
    TForm3 *halved = ImageWindows::open(*m_dialogs, fixture(QStringLiteral("grey8.bmp")));
    // Clicked before the second window opens, so it applies to the first one, which goes to 50
    // percent while the second stays at 100.
    Form2->Zoommin->click();
    TForm3 *full = ImageWindows::open(*m_dialogs, fixture(QStringLiteral("grey8.bmp")));
    QVERIFY(halved && full && halved != full);
    // The windows are placed side by side so that neither covers the point pressed in the other.
    halved->move(0, 0);
    full->move(halved->width() + 10, 0);

    ImageWindows::press(halved, Qt::LeftButton, QPoint(10, 10));
    ImageWindows::release(halved, Qt::LeftButton, QPoint(10, 10));
    // At 50 percent 10,10 becomes 20,20. The press goes to the window opened first, after the
    // other one was opened on top.
    QCOMPARE(QPoint(CurrentReadOut().x, CurrentReadOut().y), QPoint(20, 20));

    ImageWindows::press(full, Qt::LeftButton, QPoint(10, 10));
    ImageWindows::release(full, Qt::LeftButton, QPoint(10, 10));
    QCOMPARE(QPoint(CurrentReadOut().x, CurrentReadOut().y), QPoint(10, 10));
}

void ProbeTest::deactivationEndsProbing_data()
{
    QTest::addColumn<bool>("toSettingsWindow");
    QTest::newRow("focus to another image window") << false;
    QTest::newRow("focus to the settings window") << true;
}

// Takes the focus away while the left button is still down. Probing must end at that moment, not
// at the release, and the rest of the drag must have no effect.
void ProbeTest::deactivationEndsProbing()
{
    QFETCH(bool, toSettingsWindow);

    TForm3 *first = ImageWindows::open(*m_dialogs, fixture(QStringLiteral("grey8.bmp")));
    TForm3 *second = ImageWindows::open(*m_dialogs, fixture(QStringLiteral("colour24.bmp")));
    QVERIFY(first && second);
    first->move(0, 0);
    second->move(first->width() + 10, 0);
    // The main window has to be active first; otherwise the change of focus under test might not
    // be a change at all.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->ClientArea()->setActiveSubWindow(first);

    ImageWindows::press(first, Qt::LeftButton, QPoint(1, 1));
    QVERIFY(ProbeActive);
    if (toSettingsWindow) {
        // A tool window counts as active while its main window is, so wait
        // for the application's focus itself.
        Form2->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form2);
    } else {
        Form1->ClientArea()->setActiveSubWindow(second);
    }
    QVERIFY(!ProbeActive);
    // Going to the settings window ends probing but keeps the first picture as the current one,
    // whereas another image window becomes current itself.
    QCOMPARE(CurrentImage, toSettingsWindow ? first : second);

    // Marked after the focus has moved, so that the position left by the press at 1,1 is gone and
    // the move and release below have to leave the marker in place.
    MarkReadOuts();
    ImageWindows::move(first, QPoint(5, 5));
    ImageWindows::release(first, Qt::LeftButton, QPoint(5, 5));
    QCOMPARE(CurrentReadOut().x, kUntouched);
}

// Probing a picture that is no bitmap must report one failure, stop probing and let go of the
// mouse, leaving read-outs, panel and swatch as they were.
void ProbeTest::iconFailsAndEndsProbing()
{
    TForm3 *window = ImageWindows::open(*m_dialogs, fixture(QStringLiteral("grey8.bmp")));
    QVERIFY(window);
    // The icon goes into the window as a picture that is no bitmap.
    Picture icon;
    icon.kind = Picture::Kind::Icon;
    icon.image = QImageReader(fixture(QStringLiteral("emblem.ico")), "ico").read();
    QVERIFY(!icon.image.isNull());
    window->Image1->setPicture(icon);
    // The outcome of this first click is not checked. ProbeActive, the recorded messages and the
    // read-outs are put back afterwards, so the checks below concern the press at 2,3 alone.
    ImageWindows::press(window, Qt::LeftButton, QPoint(1, 1));
    ImageWindows::release(window, Qt::LeftButton, QPoint(1, 1));
    ProbeActive = false;
    m_messages->shown.clear();
    MarkReadOuts();
    // MarkReadOuts leaves the swatch alone, so it gets its own marker colour here.
    Form2->Image1->fill(Qt::green);

    ImageWindows::press(window, Qt::LeftButton, QPoint(2, 3));
    QCOMPARE(m_messages->texts(), QStringList{kNoBitmap + u'.'});
    QCOMPARE(m_messages->shown.first().kind, MsgKind::Failure);
    QVERIFY(!ProbeActive);
    // A picture that still held the mouse after the failure would keep receiving the events meant
    // for other widgets.
    QVERIFY(!QWidget::mouseGrabber());

    // The rest of the drag neither probes nor fails again.
    ImageWindows::move(window, QPoint(4, 4));
    ImageWindows::press(window, Qt::RightButton, QPoint(5, 5));
    ImageWindows::release(window, Qt::RightButton, QPoint(5, 5));
    ImageWindows::release(window, Qt::LeftButton, QPoint(5, 5));
    // Still the one message from the press at 2,3: neither the move, nor the right button, nor the
    // final release may add another.
    QCOMPARE(m_messages->shown.size(), 1);
    const ReadOut readOut = CurrentReadOut();
    QCOMPARE(readOut.x, kUntouched);
    QCOMPARE(readOut.y, kUntouched);
    QCOMPARE(QColor(readOut.red, readOut.green, readOut.blue), QColor(7, 8, 9));
    QCOMPARE(Form1->StatusBar1->panelText(1), kPanelBefore);
    QCOMPARE(SwatchColor(), QColor(Qt::green));
}

// A window that was created without opening a picture has zoom 0, for which no bitmap position can
// be worked out by division. Its mouse events must be dropped before any conversion.
void ProbeTest::windowWithoutZoomIgnoresMouse()
{
    auto *window = new TForm3;
    // The MDI area takes ownership of the window, so the test does not delete it.
    Form1->ClientArea()->addSubWindow(window);
    window->show();
    window->move(0, 0);
    QCOMPARE(window->Zoom, 0.0);
    MarkReadOuts();

    ImageWindows::press(window, Qt::LeftButton, QPoint(5, 5));
    ImageWindows::move(window, QPoint(6, 6));
    // Read before the release, because a left release ends probing and would hide that the press
    // had wrongly started it.
    const bool wasActive = ProbeActive;
    ImageWindows::release(window, Qt::LeftButton, QPoint(6, 6));

    QVERIFY(!wasActive);
    QCOMPARE(CurrentReadOut().x, kUntouched);
    QVERIFY(m_messages->shown.isEmpty());
}

// The colour read-outs can be edited, but they are outputs: typing into them changes neither the
// swatch nor the panel, and the next probe overwrites what was typed.
void ProbeTest::typingIntoReadOutChangesNothing()
{
    TForm3 *window = ImageWindows::open(*m_dialogs, fixture(QStringLiteral("colour24.bmp")));
    QVERIFY(window);
    ImageWindows::press(window, Qt::LeftButton, QPoint(2, 0));
    ImageWindows::release(window, Qt::LeftButton, QPoint(2, 0));
    const QString panel = Form1->StatusBar1->panelText(1);
    QCOMPARE(SwatchColor(), QColor(77, 77, 77));

    for (SpinEdit *edit : {Form2->SpinEdit3, Form2->SpinEdit4, Form2->SpinEdit5}) {
        edit->setFocus();
        // With the old value selected the typed digits replace it. Otherwise 200 would be inserted
        // next to the 77 already there.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("200"));
        QCOMPARE(edit->value(), 200);
    }
    QCOMPARE(SwatchColor(), QColor(77, 77, 77));
    QCOMPARE(Form1->StatusBar1->panelText(1), panel);

    ImageWindows::press(window, Qt::LeftButton, QPoint(0, 0));
    ImageWindows::release(window, Qt::LeftButton, QPoint(0, 0));
    const ReadOut readOut = CurrentReadOut();
    QCOMPARE(QColor(readOut.red, readOut.green, readOut.blue), QColor(10, 20, 30));
    QCOMPARE(SwatchColor(), QColor(10, 20, 30));
}

// Between two screen pixels, as on scaled displays, the pointer is in the
// pixel to its upper left, also left of and above the picture.
void ProbeTest::fractionalPositionGivesPixelItIsIn()
{
    TForm3 *window = ImageWindows::open(*m_dialogs, fixture(QStringLiteral("grey8.bmp")));
    QVERIFY(window);
    PictureControl *picture = window->Image1;

    // At zoom 100 the bitmap position is the whole part of the pointer position: 2.7 and 3.5 give
    // 2 and 3, where rounding would give 3 and 4.
    const QPointF press(2.7, 3.5);
    QMouseEvent down(QEvent::MouseButtonPress, press, picture->mapToGlobal(press), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &down);
    QCOMPARE(QPoint(CurrentReadOut().x, CurrentReadOut().y), QPoint(2, 3));

    // Left of and above the picture the value goes down, not towards zero: -0.5 gives -1 and -1.25
    // gives -2. Cutting off the fraction would give 0, a column inside the picture.
    const QPointF moveTo(-0.5, -1.25);
    // In a move event no button is the cause, so the first button argument is NoButton and the
    // held left button appears in the second. The release below is the reverse: left is the cause,
    // and nothing remains held.
    QMouseEvent move(QEvent::MouseMove, moveTo, picture->mapToGlobal(moveTo), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    QCOMPARE(QPoint(CurrentReadOut().x, CurrentReadOut().y), QPoint(-1, -2));

    QMouseEvent up(QEvent::MouseButtonRelease, moveTo, picture->mapToGlobal(moveTo), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &up);
    QVERIFY(!ProbeActive);
}

QTEST_MAIN(ProbeTest)
#include "tst_probe.moc"
