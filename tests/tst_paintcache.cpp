// Repainting from kept pixels: what a widget shows from them is what it
// would paint afresh, whatever changed since, wherever it is painted to.
#include "app/TForm1.h"
#include "images/TForm3.h"
#include "platform/CachedScrollBar.h"
#include "platform/PaintCache.h"
#include "platform/PictureControl.h"
#include "support/AppFixture.h"
#include "support/BmpWriter.h"
#include "support/ImageWindows.h"
#include "support/Scripted.h"

#include <QApplication>
#include <QCommonStyle>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// A widget whose direct paints are counted: a fill in its colour and, as
// a second look it does not announce by any event, a mark at `markAt`.
class CountingWidget : public QWidget
{
public:
    explicit CountingWidget(QWidget *parent = nullptr) : QWidget(parent), cache(this)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(60, 40);
    }

    PaintCache cache;
    QColor colour = Qt::darkGreen;
    int markAt = 5;
    int directPaints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        PaintLook look(this);
        look << markAt;
        QPoint redirectOffset;
        QPaintDevice *device = redirected(&redirectOffset);
        cache.paint(event, look.bytes(), RedirectedImage(device, redirectOffset), [&] {
            ++directPaints;
            QPainter painter(this);
            painter.fillRect(rect(), colour);
            painter.fillRect(markAt, 5, 3, 3, Qt::yellow);
        });
    }
};

// What the widget shows painted into a fresh image of the backing store's
// kind, so that the widget is painted straight into an image.
QImage Rendered(QWidget *widget, const QRegion &region = QRegion())
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget->render(&image, region.isEmpty() ? QPoint() : region.boundingRect().topLeft(), region,
                   QWidget::DrawChildren);
    return image;
}

// The same through a pixmap, which the widget can only reach through a painter.
QImage Grabbed(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of the two pictures that differ within `area`.
int DifferingPixels(const QImage &a, const QImage &b, const QRegion &area)
{
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (const QRect &rect : area)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// Where a window paints: its mask leaves out the rounded corners of the
// title bar, which the area behind it paints.
QRegion Painted(const QWidget *widget)
{
    return widget->mask().isEmpty() ? QRegion(widget->rect()) : widget->mask();
}

QImage Expected(QSize size, QColor colour, int markAt)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(markAt, 5, 3, 3, Qt::yellow);
    return image;
}

// The program started, with one image window open on a grey picture.
struct OpenImage
{
    explicit OpenImage(QSize size)
    {
        AppFixture::start();
        const QString path = dir.filePath(QStringLiteral("grau.bmp"));
        if (WriteBmp(path, GreyPicture(size.width(), size.height())))
            window = ImageWindows::open(path);
    }
    ~OpenImage() { AppFixture::stop(); }

    QTemporaryDir dir;
    ScriptedMessages messages;
    TForm3 *window = nullptr;
};

// An event that changes nothing the widget draws, though it might have.
void Nudge(QWidget *widget)
{
    QEvent event(QEvent::User);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class PaintCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void unchangedLookIsCopied();
    void changeIsPaintedAfresh_data();
    void changeIsPaintedAfresh();
    void partKeptIsNotEnough();
    void animatingStylePaintsAlways();
    void scrollBarDrawsAsPlainOne_data();
    void scrollBarDrawsAsPlainOne();
    void imageWindowFrameIsTheToolkits();
    void imageWindowShowsItsCaption();
    void imageWindowOnScreenIsFreshPaint();
};

void PaintCacheTest::cleanup()
{
    QCOMPARE(AppFixture::strayTopLevels(), 0);
}

void PaintCacheTest::unchangedLookIsCopied()
{
    CountingWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // What arrived since it was shown (activation, the pointer entering)
    // may have changed its look: one paint afresh.
    QApplication::processEvents();
    Rendered(&widget);
    const int shown = widget.directPaints;
    QCOMPARE(widget.cache.kept(), QRegion(widget.rect()));
    const QImage expected = Expected(widget.size(), widget.colour, widget.markAt);

    QCOMPARE(Rendered(&widget), expected);
    QCOMPARE(Grabbed(&widget), expected);
    // A part alone comes from the kept pixels as well, at its place.
    const QRegion part = QRegion(0, 0, 10, 40) + QRegion(30, 10, 20, 5);
    const QImage partly = Rendered(&widget, part);
    for (const QRect &rect : part)
        QCOMPARE(partly.copy(rect), expected.copy(rect));
    QCOMPARE(partly.pixel(55, 35), QColor(Qt::magenta).rgb());
    QCOMPARE(widget.directPaints, shown);
}

void PaintCacheTest::changeIsPaintedAfresh_data()
{
    QTest::addColumn<std::function<void(CountingWidget &)>>("change");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("markAt");

    using Change = std::function<void(CountingWidget &)>;
    QTest::newRow("look given by the widget")
        << Change([](CountingWidget &w) { w.markAt = 40; }) << QColor(Qt::darkGreen) << 40;
    QTest::newRow("event to the widget") << Change([](CountingWidget &w) {
        w.colour = Qt::blue;
        Nudge(&w);
    }) << QColor(Qt::blue) << 5;
    QTest::newRow("resized") << Change([](CountingWidget &w) { w.resize(70, 45); }) << QColor(Qt::darkGreen) << 5;
}

void PaintCacheTest::changeIsPaintedAfresh()
{
    QFETCH(std::function<void(CountingWidget &)>, change);
    QFETCH(QColor, colour);
    QFETCH(int, markAt);

    CountingWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    Rendered(&widget);
    change(widget);
    const QImage expected = Expected(widget.size(), colour, markAt);
    QCOMPARE(Rendered(&widget), expected);
    const int painted = widget.directPaints;
    QCOMPARE(Rendered(&widget), expected);
    QCOMPARE(widget.directPaints, painted);

    // Through a painter into a pixmap nothing can be kept: a change is
    // painted afresh there, and again on the next paint into an image.
    widget.markAt = 20;
    QCOMPARE(Grabbed(&widget), Expected(widget.size(), colour, 20));
    QCOMPARE(Rendered(&widget), Expected(widget.size(), colour, 20));
    QCOMPARE(widget.directPaints, painted + 2);
}

void PaintCacheTest::partKeptIsNotEnough()
{
    CountingWidget widget;
    Rendered(&widget, QRegion(0, 0, 20, 20));
    QCOMPARE(widget.cache.kept(), QRegion(0, 0, 20, 20));
    QCOMPARE(Rendered(&widget), Expected(widget.size(), widget.colour, widget.markAt));
    QCOMPARE(widget.directPaints, 2);
}

void PaintCacheTest::animatingStylePaintsAlways()
{
    // A style not known to draw still pictures may be fading something in
    // or out without telling the widget.
    QCommonStyle style;
    CountingWidget widget;
    widget.setStyle(&style);
    Rendered(&widget);
    Rendered(&widget);
    QCOMPARE(widget.directPaints, 2);
    QVERIFY(widget.cache.kept().isEmpty());
}

void PaintCacheTest::scrollBarDrawsAsPlainOne_data()
{
    QTest::addColumn<std::function<void(QScrollBar *)>>("change");

    using Change = std::function<void(QScrollBar *)>;
    QTest::newRow("value") << Change([](QScrollBar *bar) { bar->setValue(700); });
    QTest::newRow("range") << Change([](QScrollBar *bar) { bar->setRange(0, 50); });
    QTest::newRow("page step") << Change([](QScrollBar *bar) { bar->setPageStep(600); });
    QTest::newRow("inverted") << Change([](QScrollBar *bar) { bar->setInvertedAppearance(true); });
    QTest::newRow("disabled") << Change([](QScrollBar *bar) { bar->setEnabled(false); });
    QTest::newRow("resized") << Change([](QScrollBar *bar) { bar->resize(300, bar->height()); });
    QTest::newRow("palette") << Change([](QScrollBar *bar) {
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Button, Qt::red);
        bar->setPalette(palette);
    });
}

void PaintCacheTest::scrollBarDrawsAsPlainOne()
{
    QFETCH(std::function<void(QScrollBar *)>, change);

    QWidget parent;
    CachedScrollBar cached(Qt::Horizontal, &parent);
    QScrollBar plain(Qt::Horizontal, &parent);
    plain.setAutoFillBackground(true);    // as the kept one paints its background
    for (QScrollBar *bar : {static_cast<QScrollBar *>(&cached), &plain}) {
        bar->setRange(0, 1000);
        bar->setPageStep(100);
        bar->setValue(100);
        bar->resize(200, 16);
    }
    // Apart, and away from the pointer: a bar under it shows that.
    cached.move(20, 20);
    plain.move(20, 60);
    parent.resize(260, 100);
    QCursor::setPos(parent.mapToGlobal(QPoint(250, 95)));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    const QImage before = Rendered(&plain);
    QCOMPARE(Rendered(&cached), before);
    QVERIFY(!cached.paintCache().kept().isEmpty());
    change(&cached);
    change(&plain);
    const QImage after = Rendered(&plain);
    QVERIFY(after != before);
    QCOMPARE(Rendered(&cached), after);
    QCOMPARE(Rendered(&cached), after);
    QCOMPARE(Grabbed(&cached), Grabbed(&plain));
}

// The image window paints its frame itself, background included, where
// the toolkit would fill the background of a window that is not opaque.
void PaintCacheTest::imageWindowFrameIsTheToolkits()
{
    OpenImage open(QSize(120, 90));
    TForm3 *window = open.window;
    QVERIFY(window);
    QVERIFY(window->testAttribute(Qt::WA_OpaquePaintEvent));
    Rendered(window);
    const QImage kept = Rendered(window);

    window->setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QImage byToolkit = Grabbed(window);
    window->setAttribute(Qt::WA_OpaquePaintEvent, true);
    QCOMPARE(DifferingPixels(kept, byToolkit, Painted(window)), 0);
}

void PaintCacheTest::imageWindowShowsItsCaption()
{
    OpenImage open(QSize(120, 90));
    TForm3 *window = open.window;
    QVERIFY(window);

    const QImage first = Rendered(window);
    QCOMPARE(Rendered(window), first);

    window->setCaption(QStringLiteral("anderer Titel"));
    const QImage fresh = Grabbed(window);    // painted afresh: nothing could be kept for it
    QVERIFY(DifferingPixels(fresh, first, Painted(window)) > 0);
    QCOMPARE(DifferingPixels(Rendered(window), fresh, Painted(window)), 0);
    QCOMPARE(DifferingPixels(Rendered(window), fresh, Painted(window)), 0);
}

// The window painted into the real backing store from kept pixels is the
// window painted afresh.
void PaintCacheTest::imageWindowOnScreenIsFreshPaint()
{
    OpenImage open(QSize(700, 600));
    TForm3 *window = open.window;
    QVERIFY(window);
    window->setAutoScroll(true);
    window->resize(window->size() / 2);    // scroll bars
    QApplication::processEvents();
    QVERIFY(window->scrollBox()->horizontalScrollBar()->isVisible());
    window->scrollBox()->horizontalScrollBar()->setValue(40);
    QApplication::processEvents();

    const auto onScreen = [window] {
        for (QWidget *part : window->findChildren<QWidget *>())
            part->update();
        window->repaint();
        const QPoint at = window->mapTo(Form1, QPoint());
        return window->screen()
            ->grabWindow(Form1->winId(), at.x(), at.y(), window->width(), window->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    onScreen();
    const QImage kept = onScreen();

    for (QWidget *part : window->findChildren<QWidget *>())
        Nudge(part);
    Nudge(window);
    QCOMPARE(DifferingPixels(Grabbed(window), kept, Painted(window)), 0);
}

QTEST_MAIN(PaintCacheTest)
#include "tst_paintcache.moc"
