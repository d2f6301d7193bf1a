// Zooming the current image window: steps, zoom text, picture size, the
// window around it, and the picture drawn at each size.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "images/WindowFit.h"
#include "model/PixelReader.h"
#include "inspect/PointerToBitmap.h"
#include "platform/PictureControl.h"
#include "platform/SpinEdit.h"
#include "support/AppFixture.h"
#include "support/ImageFiles.h"
#include "support/ImageWindows.h"
#include "support/PixelFormats.h"
#include "support/Scripted.h"

#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace {

// QTest hands the mouse events straight to the button, so a press takes the route of a user's
// click and the window need not be active. With 0 times nothing is sent, which the rows with 0
// presses rely on.
void Press(QToolButton *button, int times)
{
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(button, Qt::LeftButton);
}

void ZoomOut(int presses)
{
    Press(Form2->Zoommin, presses);
}

void ZoomIn(int presses)
{
    Press(Form2->Zoomplus, presses);
}

// Neighbouring pixels differ strongly, so any blending would show.
QImage Pattern(int width, int height, int seed)
{
    QImage image = GreyPicture(width, height);
    // A step right adds 37 and a step down adds 91, modulo 256, so direct neighbours are never
    // equal: with seed 0, (0, 0) is 0, (1, 0) is 37 and (0, 1) is 91. Seeds 128 apart give
    // pictures that differ at every pixel.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, static_cast<uint>((x * 37 + y * 91 + seed) % 256));
    return image;
}

// The colour the probe reads at a screen point of a picture shown at a zoom.
QRgb ProbedColor(const Picture &picture, QPoint onScreen, double zoom)
{
    // Each axis is converted on its own, with the zoom as a percentage: at 25, screen column 49
    // becomes bitmap column 196. The value is rebuilt with qRgb(), whose alpha of 255 is also what
    // pixel() gives for an RGB32 picture, so both can be compared directly.
    const uint32_t value =
        ReadColorValue(picture, PointerToBitmap(onScreen.x(), zoom), PointerToBitmap(onScreen.y(), zoom));
    return qRgb(RedOf(value), GreenOf(value), BlueOf(value));
}

// Every drawn pixel must be the bitmap pixel the probe reads there: whole
// rows and columns left out, nothing blended.
void VerifyShowsWhatIsRead(const QImage &drawn, const Picture &picture, double zoom, QRect area)
{
    // Coordinates count from the control's top left corner, so drawn must hold the whole control
    // and area must lie inside it. An empty area passes without a check.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb read = ProbedColor(picture, QPoint(x, y), zoom);
            if (drawn.pixel(x, y) != read) {
                // QFAIL leaves this function only, and the calling test would run on. Both callers
                // have the call as their last statement; anything added after it would run on a
                // failed picture too.
                QFAIL(qPrintable(QStringLiteral("screen pixel (%1, %2) shows %3, the probe reads %4 at (%5, %6)")
                                     .arg(x).arg(y)
                                     .arg(drawn.pixel(x, y), 0, 16).arg(read, 0, 16)
                                     .arg(PointerToBitmap(x, zoom)).arg(PointerToBitmap(y, zoom))));
            }
        }
    }
}

// grab() has the control paint itself into a pixmap, whether or not it is visible on screen. One
// common format lets two results be compared as whole pictures, and a null area returns
// everything.
QImage Drawn(PictureControl *picture, QRect area = QRect())
{
    const QImage full = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return area.isNull() ? full : full.copy(area);
}

} // namespace

class ZoomTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is deleted with it, so a picture written for one row is
    // still there for later ones.
    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<ScriptedFileDialogs> m_dialogs;

    QString fixture(const QString &name) const { return m_dir.filePath(name); }
    // An 8-bit picture, or with bitsPerPixel 24 the same pixels in 24 bits.
    QString picture(int width, int height, int bitsPerPixel = 8)
    {
        // The name holds everything that decides the content, as the seed is fixed at 0: 101 x 103
        // in 8 bits is always 101x103x8.bmp. An existing file is used again, so a test must not
        // write to it, and any new parameter of the pattern has to enter the name.
        const QString path = fixture(QStringLiteral("%1x%2x%3.bmp").arg(width).arg(height).arg(bitsPerPixel));
        if (!QFile::exists(path)) {
            const QImage pattern = Pattern(width, height, 0);
            WriteBmp(path, bitsPerPixel == 24 ? pattern.convertToFormat(QImage::Format_RGB888) : pattern);
        }
        return path;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void steps_data();
    void steps();
    void pictureSizes_data();
    void pictureSizes();
    void windowAroundTooLargePicture_data();
    void windowAroundTooLargePicture();
    void actsOnCurrentImageWhileSettingsHaveFocus();
    void withoutImageNothingHappens();
    void replaceResetsZoomAndItsText();
    void showsThePixelTheProbeReads_data();
    void showsThePixelTheProbeReads();
    void pressReadsTheDrawnPixel();
    void drawsRegionOfSeveralRectangles_data();
    void drawsRegionOfSeveralRectangles();
    void replacedPictureIsDrawnAtOldZoomSize_data();
    void replacedPictureIsDrawnAtOldZoomSize();
    void drawsEveryPixelFormat_data();
    void drawsEveryPixelFormat();
};

void ZoomTest::initTestCase()
{
    // If this fails, QtTest runs none of the tests, which all need the directory for their
    // pictures.
    QVERIFY(m_dir.isValid());
}

void ZoomTest::init()
{
    // The scripts are in place before the application starts and outlast it, as cleanup() goes in
    // the reverse order. QtTest calls both around each data row, so every row starts the
    // application anew.
    m_messages = std::make_unique<ScriptedMessages>();
    m_dialogs = std::make_unique<ScriptedFileDialogs>();
    AppFixture::start();
}

void ZoomTest::cleanup()
{
    AppFixture::stop();
    m_dialogs.reset();
    m_messages.reset();
}

void ZoomTest::steps_data()
{
    // steps() makes all presses out before the presses in, so a row with both goes down and comes
    // back. A press halves or doubles the zoom between 100 and 1.5625, which is 100 after six
    // halvings.
    QTest::addColumn<int>("outPresses");
    QTest::addColumn<int>("inPresses");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");

    // A bitmap of 101 x 103: each quotient rounded half to even.
    QTest::newRow("100 in") << 0 << 1 << 100.0 << "100 %" << QSize(101, 103);
    // 101 / 2 = 50.5 goes down to 50 and 103 / 2 = 51.5 goes up to 52, each to its even neighbour.
    // Rounding halves up would give a width of 51.
    QTest::newRow("50") << 1 << 0 << 50.0 << "50 %" << QSize(50, 52);
    QTest::newRow("25") << 2 << 0 << 25.0 << "25 %" << QSize(25, 26);
    // The text is rounded the same way: 12.5 ends on the even 12, while Zoom keeps the fraction.
    // The sides, 12.625 and 12.875, both become 13.
    QTest::newRow("12.5") << 3 << 0 << 12.5 << "12 %" << QSize(13, 13);
    QTest::newRow("6.25") << 4 << 0 << 6.25 << "6 %" << QSize(6, 6);
    QTest::newRow("3.125") << 5 << 0 << 3.125 << "3 %" << QSize(3, 3);
    QTest::newRow("1.5625") << 6 << 0 << 1.5625 << "2 %" << QSize(2, 2);
    // Six halvings reach the lower end; a seventh press leaves zoom, text and size as they were.
    QTest::newRow("1.5625 out again") << 7 << 0 << 1.5625 << "2 %" << QSize(2, 2);
    QTest::newRow("back to 3.125") << 6 << 1 << 3.125 << "3 %" << QSize(3, 3);
    // The size comes from the bitmap each time, not from the size shown before: 2 x 2 doubled five
    // times would be 64 x 64.
    QTest::newRow("back to 50") << 6 << 5 << 50.0 << "50 %" << QSize(50, 52);
    QTest::newRow("back to 100") << 6 << 6 << 100.0 << "100 %" << QSize(101, 103);
    QTest::newRow("100 in again") << 6 << 7 << 100.0 << "100 %" << QSize(101, 103);
}

void ZoomTest::steps()
{
    QFETCH(int, outPresses);
    QFETCH(int, inPresses);
    QFETCH(double, zoom);
    QFETCH(QString, text);
    QFETCH(QSize, size);

    TForm3 *window = ImageWindows::open(*m_dialogs, picture(101, 103));
    QVERIFY(window);
    // A position set by hand, so that the check of pos() below notices a zoom that moves the
    // window.
    window->move(7, 9);
    const bool scrolling = window->AutoScroll();
    // A resize by the user is undone by the next press.
    window->resize(300, 40);

    ZoomOut(outPresses);
    ZoomIn(inPresses);

    QCOMPARE(window->Zoom, zoom);
    QCOMPARE(Form2->Zoomtext->text(), text);
    QCOMPARE(window->Image1->size(), size);
    // The window closes around the picture again. In the row with one press in at 100 % the zoom
    // does not change, yet the 300 x 40 must still give way, so a press at the limit may not
    // return before fitting the window.
    QCOMPARE(window->size(), size + window->frameExtent());
    QCOMPARE(window->pos(), QPoint(7, 9));
    QCOMPARE(window->AutoScroll(), scrolling);
    QCOMPARE(window->BitmapWidth, 101);
    QCOMPARE(window->BitmapHeight, 103);
}

void ZoomTest::pictureSizes_data()
{
    QTest::addColumn<QSize>("bitmap");
    QTest::addColumn<int>("outPresses");
    QTest::addColumn<QSize>("size");

    // 1 / 2 = 0.5 rounds to the even 0 and 3 / 2 = 1.5 to the even 2. A side can vanish, as no
    // minimum of 1 is applied.
    QTest::newRow("1 x 3 at 50") << QSize(1, 3) << 1 << QSize(0, 2);
    QTest::newRow("3 x 1 at 25") << QSize(3, 1) << 2 << QSize(1, 0);
    QTest::newRow("640 x 64 at 1.5625") << QSize(640, 64) << 6 << QSize(10, 1);
    // 96 / 64 = 1.5 goes up to 2 and 160 / 64 = 2.5 goes down to 2, so different quotients meet at
    // the same size.
    QTest::newRow("96 x 160 at 1.5625") << QSize(96, 160) << 6 << QSize(2, 2);
}

void ZoomTest::pictureSizes()
{
    QFETCH(QSize, bitmap);
    QFETCH(int, outPresses);
    QFETCH(QSize, size);

    TForm3 *window = ImageWindows::open(*m_dialogs, picture(bitmap.width(), bitmap.height()));
    QVERIFY(window);
    ZoomOut(outPresses);
    QCOMPARE(window->Image1->size(), size);
    QCOMPARE(window->size(), size + window->frameExtent());
    // A side of 0 draws nothing and fails nowhere.
    window->repaint();
    QVERIFY(m_messages->shown.isEmpty());
}

// Sizes relative to the largest picture that fits: the window's client area
// holds a fitting picture exactly; a too wide one gets the available width
// less the room for the settings window, a too high one the available height.
void ZoomTest::windowAroundTooLargePicture_data()
{
    QTest::addColumn<QSize>("beyondFit");
    QTest::addColumn<bool>("fitsWidth");
    QTest::addColumn<bool>("fitsHeight");

    QTest::newRow("fits exactly") << QSize(0, 0) << true << true;
    QTest::newRow("one pixel too wide") << QSize(1, 0) << false << true;
    QTest::newRow("one pixel too high") << QSize(0, 1) << true << false;
    QTest::newRow("far too large") << QSize(900, 700) << false << false;
}

void ZoomTest::windowAroundTooLargePicture()
{
    QFETCH(QSize, beyondFit);
    QFETCH(bool, fitsWidth);
    QFETCH(bool, fitsHeight);

    // The frame and the available area are the real ones of this platform,
    // once the main window has its final size: a size taken before the
    // window manager maximised it would not be the one the window fit finds.
    QVERIFY(AppFixture::mainWindowPlaced());
    auto *probe = new TForm3;
    Form1->ClientArea()->addSubWindow(probe);
    probe->makeSizeable();
    const QSize frame = probe->frameExtent();
    const QSize available = Form1->AvailableSize();
    Form1->ClientArea()->removeSubWindow(probe);
    delete probe;

    const QSize bitmap = available - frame + beyondFit;
    TForm3 *window = ImageWindows::open(*m_dialogs, picture(bitmap.width(), bitmap.height()));
    QVERIFY(window);
    const QPoint position = window->pos();
    const bool scrolling = window->AutoScroll();
    ZoomIn(1);

    QCOMPARE(window->Image1->size(), bitmap);
    QCOMPARE(window->width(), fitsWidth ? bitmap.width() + frame.width() : available.width() - kSettingsRoom);
    QCOMPARE(window->height(), fitsHeight ? bitmap.height() + frame.height() : available.height());
    QCOMPARE(window->pos(), position);
    QCOMPARE(window->AutoScroll(), scrolling);
}

void ZoomTest::actsOnCurrentImageWhileSettingsHaveFocus()
{
    TForm3 *first = ImageWindows::open(*m_dialogs, picture(101, 103));
    TForm3 *second = ImageWindows::open(*m_dialogs, picture(64, 32));
    QVERIFY(first && second);
    Form2->activateWindow();
    Form2->Zoommin->setFocus();
    // Activation comes from the window system through the event loop, so the check has to wait for
    // it. The next one shows that CurrentImage does not follow the focus to the settings.
    QTRY_COMPARE(QApplication::activeWindow(), Form2);
    QCOMPARE(CurrentImage, second);

    ZoomOut(2);
    QCOMPARE(second->Zoom, 25.0);
    QCOMPARE(second->Image1->size(), QSize(16, 8));
    QCOMPARE(first->Zoom, 100.0);
    QCOMPARE(first->Image1->size(), QSize(101, 103));
    QCOMPARE(Form2->Zoomtext->text(), QStringLiteral("25 %"));

    // The other window keeps its zoom, which shows again when it is current.
    Form2->Bilder->setCurrentIndex(first->Tag);
    // Qt sends activated() only for a choice by the user, not for setCurrentIndex(), so the
    // handler is called here directly.
    Form2->BilderChange();
    QCOMPARE(CurrentImage, first);
    QTRY_COMPARE(Form2->Zoomtext->text(), QStringLiteral("100 %"));
    // The current window already stands at 100, so this press may change neither; one that reached
    // the other window would raise it to 50.
    ZoomIn(1);
    QCOMPARE(first->Zoom, 100.0);
    QCOMPARE(second->Zoom, 25.0);
}

void ZoomTest::withoutImageNothingHappens()
{
    // No zoom step gives this text, so anything the two handlers wrote would show.
    Form2->Zoomtext->setText(QStringLiteral("vorher"));
    Form2->ZoomminClick();
    Form2->ZoomplusClick();
    QCOMPARE(Form2->Zoomtext->text(), QStringLiteral("vorher"));

    // After the last window is closed the text keeps what it showed.
    TForm3 *window = ImageWindows::open(*m_dialogs, picture(101, 103));
    QVERIFY(window);
    // Takes the text away from 100 %, so that a reset on closing could not pass for a kept text.
    ZoomOut(1);
    Form1->Lschen2Click();
    QVERIFY(!CurrentImage);
    ZoomOut(1);
    ZoomIn(1);
    QCOMPARE(Form2->Zoomtext->text(), QStringLiteral("50 %"));
    QVERIFY(m_messages->shown.isEmpty());
}

void ZoomTest::replaceResetsZoomAndItsText()
{
    TForm3 *window = ImageWindows::open(*m_dialogs, picture(101, 103));
    QVERIFY(window);
    ZoomOut(2);
    QCOMPARE(window->Image1->size(), QSize(25, 26));

    ScriptedFileDialogs dialogs;
    dialogs.answers.enqueue(picture(64, 32));
    Form1->Ersetzen1Click();

    QCOMPARE(window->Zoom, 100.0);
    QCOMPARE(window->Image1->size(), QSize(64, 32));
    QCOMPARE(window->BitmapWidth, 64);
    QCOMPARE(window->BitmapHeight, 32);
    QCOMPARE(Form2->Zoomtext->text(), QStringLiteral("100 %"));
    // The next press zooms from 100.
    ZoomOut(1);
    QCOMPARE(window->Image1->size(), QSize(32, 16));
    QCOMPARE(Form2->Zoomtext->text(), QStringLiteral("50 %"));
}

// Every screen pixel of small pictures at every zoom, and parts of larger
// ones drawn in several pieces.
void ZoomTest::showsThePixelTheProbeReads_data()
{
    // A null exposed stands for the whole control. Other rectangles are in screen pixels and must
    // lie inside the zoomed size: 600 x 520 at 50 % is only 300 x 260.
    QTest::addColumn<QSize>("bitmap");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("outPresses");
    QTest::addColumn<QRect>("exposed");

    QTest::newRow("100 whole") << QSize(101, 103) << 8 << 0 << QRect();
    QTest::newRow("100 part") << QSize(101, 103) << 8 << 0 << QRect(30, 40, 17, 9);
    QTest::newRow("50 whole") << QSize(101, 103) << 8 << 1 << QRect();
    QTest::newRow("50 part") << QSize(101, 103) << 8 << 1 << QRect(11, 20, 13, 7);
    QTest::newRow("25 whole") << QSize(101, 103) << 8 << 2 << QRect();
    QTest::newRow("12.5 whole") << QSize(101, 103) << 8 << 3 << QRect();
    QTest::newRow("6.25 whole") << QSize(101, 103) << 8 << 4 << QRect();
    QTest::newRow("3.125 whole") << QSize(101, 103) << 8 << 5 << QRect();
    QTest::newRow("1.5625 whole") << QSize(200, 130) << 8 << 6 << QRect();
    // Sizes whose quotient was rounded up: the last rows and columns are the
    // ones a proportional sampling would take from elsewhere.
    QTest::newRow("202 x 206 at 50") << QSize(202, 206) << 8 << 1 << QRect();
    // 206 / 4 = 51.5 becomes 52 rows. The last one, 51, must show bitmap row 51 * 4 = 204;
    // spreading the 206 rows evenly over 52 would give 51 * 206 / 52, which is row 202.
    QTest::newRow("202 x 206 at 25") << QSize(202, 206) << 8 << 2 << QRect();
    QTest::newRow("202 x 206 at 12.5") << QSize(202, 206) << 8 << 3 << QRect();
    QTest::newRow("202 x 206 at 1.5625") << QSize(202, 206) << 8 << 6 << QRect();
    QTest::newRow("1000 x 70 at 1.5625") << QSize(1000, 70) << 8 << 6 << QRect();
    QTest::newRow("24-bit 202 x 206 at 25") << QSize(202, 206) << 24 << 2 << QRect();
    QTest::newRow("24-bit 100 part") << QSize(101, 103) << 24 << 0 << QRect(30, 40, 17, 9);
    QTest::newRow("24-bit 50 whole") << QSize(101, 103) << 24 << 1 << QRect();
    // Pictures drawn in several pieces (256 pixels a side), parts across their borders.
    QTest::newRow("100 whole, pieces") << QSize(600, 520) << 8 << 0 << QRect();
    // Columns 250 to 269 and rows 240 to 269 cross 256 on both axes, so this part touches four
    // pieces.
    QTest::newRow("100 part, pieces") << QSize(600, 520) << 8 << 0 << QRect(250, 240, 20, 30);
    QTest::newRow("50 whole, pieces") << QSize(600, 520) << 8 << 1 << QRect();
    QTest::newRow("50 part, pieces") << QSize(600, 520) << 8 << 1 << QRect(240, 250, 30, 10);
    // Rows 500 to 519 cross the border at 512 and end on the last row of the picture, where only 8
    // rows are left for a piece.
    QTest::newRow("24-bit 100 part, pieces") << QSize(600, 520) << 24 << 0 << QRect(250, 500, 20, 20);
}

void ZoomTest::showsThePixelTheProbeReads()
{
    QFETCH(QSize, bitmap);
    QFETCH(int, bitsPerPixel);
    QFETCH(int, outPresses);
    QFETCH(QRect, exposed);

    TForm3 *window = ImageWindows::open(*m_dialogs, picture(bitmap.width(), bitmap.height(), bitsPerPixel));
    QVERIFY(window);
    ZoomOut(outPresses);

    const QImage whole = Drawn(window->Image1);
    // One image pixel must stand for one pixel of the control, as the coordinates of the check
    // below count in both.
    QCOMPARE(whole.size(), window->Image1->size());
    const QRect area = exposed.isNull() ? whole.rect() : exposed;
    // A paint of a part alone draws that part as the whole would.
    const QImage part = window->Image1->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(part, whole.copy(area));
    VerifyShowsWhatIsRead(whole, window->Image1->picture(), window->Zoom, area);
}

// At 25 % a bitmap of 202 x 206 is shown 50 x 52; its lower right screen
// pixel shows bitmap pixel (196, 204), which a press there reads.
void ZoomTest::pressReadsTheDrawnPixel()
{
    TForm3 *window = ImageWindows::open(*m_dialogs, picture(202, 206));
    QVERIFY(window);
    ZoomOut(2);
    QCOMPARE(window->Image1->size(), QSize(50, 52));
    const QPoint corner(49, 51);
    // Grabbed before the press, so that nothing drawn in answer to it can enter the comparison.
    const QColor drawn = Drawn(window->Image1).pixelColor(corner);

    ImageWindows::press(window, Qt::LeftButton, corner);
    ImageWindows::release(window, Qt::LeftButton, corner);
    // By the pattern's formula (196, 204) holds 216 and (197, 205) holds 88, so a probe off by one
    // on both axes would fail on the colour as well.
    QCOMPARE(Form2->SpinEdit1->value(), 196);
    QCOMPARE(Form2->SpinEdit2->value(), 204);
    QCOMPARE(QColor(Form2->SpinEdit3->value(), Form2->SpinEdit4->value(), Form2->SpinEdit5->value()), drawn);
    // Not a coincidence of the pattern: the neighbouring bitmap pixel differs.
    QVERIFY(window->Image1->picture().image.pixel(197, 205) != drawn.rgb());
}

// A paint of a region of several rectangles draws each as the whole would
// and nothing around them.
void ZoomTest::drawsRegionOfSeveralRectangles_data()
{
    QTest::addColumn<int>("outPresses");
    QTest::addColumn<QRegion>("exposed");

    // At 50 % the control is 300 x 260 and both rectangles still fit, the block ending on the last
    // row, 259. The space between them belongs to the bounding rectangle but not to the region, so
    // a paint of the whole bounding rectangle is caught.
    const QRegion stripAndBlock = QRegion(10, 10, 280, 20) + QRegion(240, 200, 40, 60);
    // The third rectangle reaches the lower right corner (599, 519) and lies outside the control
    // at 50 %, so only this row has it.
    QTest::newRow("100") << 0 << (stripAndBlock + QRegion(500, 300, 100, 220));
    QTest::newRow("50") << 1 << stripAndBlock;
}

void ZoomTest::drawsRegionOfSeveralRectangles()
{
    QFETCH(int, outPresses);
    QFETCH(QRegion, exposed);

    TForm3 *window = ImageWindows::open(*m_dialogs, picture(600, 520));
    QVERIFY(window);
    ZoomOut(outPresses);
    const QImage whole = Drawn(window->Image1);

    const QRgb untouched = qRgb(1, 2, 3);    // no grey level
    QImage painted(whole.size(), QImage::Format_RGB32);
    // render() is called below without DrawWindowBackground, so pixels outside the region keep
    // this colour unless the control itself paints them.
    painted.fill(untouched);
    // render() puts the region's top-left corner at the offset given.
    window->Image1->render(&painted, exposed.boundingRect().topLeft(), exposed, QWidget::RenderFlags());
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const QRgb want = exposed.contains(QPoint(x, y)) ? whole.pixel(x, y) : untouched;
            if (painted.pixel(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                     .arg(x).arg(y).arg(painted.pixel(x, y), 0, 16).arg(want, 0, 16)));
        }
    }
}

// Also at the size the control had: nothing of the old picture is drawn.
void ZoomTest::replacedPictureIsDrawnAtOldZoomSize_data()
{
    QTest::addColumn<int>("outPresses");
    // In the row with 0 presses the control is 40 x 30 before and after the replacement, so its
    // size gives no sign that the picture changed.
    QTest::newRow("50") << 1;
    QTest::newRow("100") << 0;
}

void ZoomTest::replacedPictureIsDrawnAtOldZoomSize()
{
    QFETCH(int, outPresses);
    const QString first = fixture(QStringLiteral("first.bmp"));
    const QString second = fixture(QStringLiteral("second.bmp"));
    QVERIFY(WriteBmp(first, Pattern(40, 30, 0)));
    QVERIFY(WriteBmp(second, Pattern(40, 30, 128)));

    TForm3 *window = ImageWindows::open(*m_dialogs, first);
    QVERIFY(window);
    ZoomOut(outPresses);
    // Only the paint matters here, not its result: whatever the control keeps from drawing the
    // first picture at this size is now in place.
    Drawn(window->Image1);

    ScriptedFileDialogs dialogs;
    dialogs.answers.enqueue(second);
    Form1->Ersetzen1Click();
    // The replacement set the zoom back to 100, so the same number of presses leads to the size
    // painted before.
    ZoomOut(outPresses);
    const QSize shown(40 >> outPresses, 30 >> outPresses);
    QCOMPARE(window->Image1->size(), shown);
    // Built from the pattern and not taken from the control: checked against its own picture, a
    // control still holding the first one would pass.
    Picture replacement;
    replacement.kind = Picture::Kind::Bitmap;
    replacement.image = Pattern(40, 30, 128);
    VerifyShowsWhatIsRead(Drawn(window->Image1), replacement, window->Zoom, QRect(QPoint(0, 0), shown));
}

void ZoomTest::drawsEveryPixelFormat_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("size");
    for (const FormatSample &sample : PicturesInEveryFormat()) {
        const QSize own = sample.picture.size();
        QTest::addRow("%s own size", qPrintable(sample.name)) << sample.picture << sample.expected << 100.0 << own;
        QTest::addRow("%s halved", qPrintable(sample.name)) << sample.picture << sample.expected << 50.0 << own / 2;
    }
    // A control larger than the picture repeats its last row and column.
    const FormatSample first = PicturesInEveryFormat().first();
    // At 100 the mapping gives the screen coordinate itself, so the two extra columns and three
    // extra rows ask for pixels past the edge.
    QTest::addRow("%s beyond its edges", qPrintable(first.name))
        << first.picture << first.expected << 100.0 << first.picture.size() + QSize(2, 3);
}

void ZoomTest::drawsEveryPixelFormat()
{
    QFETCH(QImage, image);
    QFETCH(QImage, expected);
    QFETCH(double, zoom);
    QFETCH(QSize, size);

    PictureControl control;
    Picture picture;
    picture.kind = Picture::Kind::Bitmap;
    picture.image = image;
    control.setPicture(picture);
    // The zoom is captured by value, so the mapping does not depend on this test's variable when
    // the control calls it during a paint.
    control.showScaled(size, [zoom](int shown) { return PointerToBitmap(shown, zoom); });
    const QImage drawn = Drawn(&control);
    QCOMPARE(drawn.size(), size);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Limits the source as the control must: a picture 10 wide shown 12 wide at 100 has
            // column 9 in screen columns 9, 10 and 11.
            const QPoint source(std::min(PointerToBitmap(x, zoom), image.width() - 1),
                                std::min(PointerToBitmap(y, zoom), image.height() - 1));
            // Values from the RGB32 picture have alpha 255, so expected must be opaque at each
            // pixel read here.
            QCOMPARE(drawn.pixel(x, y), expected.pixel(source));
        }
    }
}

QTEST_MAIN(ZoomTest)
#include "tst_zoom.moc"
