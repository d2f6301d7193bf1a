// Probing, zooming and scrolling an 8000 x 8000 8-bit picture, each figure
// a ratio against the plain way of doing the same, measured in the same run:
//   probe-move    one synthetic move to the picture widget, against one
//                 pixel read, five spin-box values, one status text and one
//                 51 x 15 fill done directly;
//   zoom-click    one press of the zoom-out button (100 % to 50 %) until the
//                 window is painted, against scaling the whole picture once
//                 to the same size with QImage::scaled;
//   scroll-page   scrolling the window at 100 % down by one page until it is
//                 painted, new pixels each time, against the same in a plain
//                 window that draws from a picture converted beforehand;
//   expose        repainting the part of the window that another window
//                 covered, once that one is closed, against the same in that
//                 plain window.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "platform/FileDialog.h"
#include "platform/PictureControl.h"
#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr int kSide = 8000;
constexpr int kMoves = 20000;
constexpr int kRepeats = 9;
constexpr int kPages = 8;

class ChosenFile : public FileDialogRunner
{
public:
    explicit ChosenFile(QString path) : m_path(std::move(path)), m_replaced(SetFileDialogRunner(this)) {}
    ~ChosenFile() override { SetFileDialogRunner(m_replaced); }
    bool run(QWidget *, const FileDialogRequest &, QString &chosen) override
    {
        chosen = m_path;
        return true;
    }

private:
    QString m_path;
    FileDialogRunner *m_replaced;
};

QImage ThermalPicture()
{
    QImage image(kSide, kSide, QImage::Format_Indexed8);
    QList<QRgb> greys;
    for (int g = 0; g < 256; ++g)
        greys.append(qRgb(g, g, g));
    image.setColorTable(greys);
    for (int y = 0; y < kSide; ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < kSide; ++x)
            row[x] = static_cast<uchar>((x / 7 + y / 5) & 0xFF);
    }
    return image;
}

// The pointer positions of the drag: spread over the visible picture.
QPoint MovePosition(int i, QSize visible)
{
    return QPoint((i * 7) % visible.width(), (i * 13) % visible.height());
}

void SendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The five read-outs, the status text and the swatch done directly.
class BareReadOuts : public QWidget
{
public:
    BareReadOuts()
    {
        auto *layout = new QVBoxLayout(this);
        for (QSpinBox *&box : boxes) {
            box = new QSpinBox;
            box->setRange(-1000000, 1000000);
            layout->addWidget(box);
        }
        status = new QLabel;
        layout->addWidget(status);
        for (int g = 0; g < 256; ++g)
            texts.append(QStringLiteral("kein Eintrag (%1)").arg(g));
        swatch = QImage(51, 15, QImage::Format_RGB32);
    }

    void probe(const QImage &picture, QPoint at)
    {
        const QRgb c = picture.pixel(at);
        boxes[0]->setValue(at.x());
        boxes[1]->setValue(at.y());
        boxes[2]->setValue(qRed(c));
        boxes[3]->setValue(qGreen(c));
        boxes[4]->setValue(qBlue(c));
        status->setText(texts[qRed(c)]);
        swatch.fill(QColor(qRed(c), qGreen(c), qBlue(c)));
    }

    QSpinBox *boxes[5];
    QLabel *status;
    QStringList texts;
    QImage swatch;
};

// The plain way of showing the picture: converted beforehand to the
// display format (the part a benchmark looks at), drawn with one drawImage
// per paint, the rest left grey.
class ConvertedView : public QWidget
{
public:
    ConvertedView(QSize size, QImage converted) : m_converted(std::move(converted))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect area = event->rect();
        painter.fillRect(area, Qt::gray);
        const QRect converted = area & m_converted.rect();
        if (!converted.isEmpty())
            painter.drawImage(converted.topLeft(), m_converted, converted);
    }

private:
    QImage m_converted;
};

// A sub-window beside the image window, the same size, holding the
// converted picture in a plain scroll area.
class PlainWindow
{
public:
    PlainWindow(TForm3 *imageWindow, const QImage &picture, int rows)
    {
        const QSize viewport = imageWindow->scrollBox()->viewport()->size();
        m_view = new ConvertedView(
            picture.size(),
            picture.copy(0, 0, viewport.width(), rows).convertToFormat(QImage::Format_RGB32));
        m_scrollBox = new QScrollArea;
        m_scrollBox->setFrameShape(QFrame::NoFrame);
        m_scrollBox->setWidget(m_view);
        m_window = new QMdiSubWindow;
        m_window->setWidget(m_scrollBox);
        Form1->ClientArea()->addSubWindow(m_window);
        m_window->setGeometry(imageWindow->geometry());
        m_window->show();
    }
    ~PlainWindow() { delete m_window; }

    QMdiSubWindow *window() const { return m_window; }
    QScrollArea *scrollBox() const { return m_scrollBox; }
    QWidget *view() const { return m_view; }

private:
    QMdiSubWindow *m_window;
    QScrollArea *m_scrollBox;
    QWidget *m_view;
};

// Shows a window and waits until the window system has mapped it: a
// repaint of a window not yet on screen does nothing at all.
void ShowExposed(QWidget *window)
{
    window->show();
    QElapsedTimer waited;
    waited.start();
    do
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && waited.elapsed() < 5000);
}

void BenchProbeMove(TForm3 *window, const QImage &picture)
{
    PictureControl *control = window->Image1;
    const QSize visible = window->widget()->size().boundedTo(control->size());
    SendMouse(control, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::LeftButton);

    const double real = Bench::BestSeconds(
        [&] {
            for (int i = 0; i < kMoves; ++i)
                SendMouse(control, QEvent::MouseMove, MovePosition(i, visible), Qt::NoButton, Qt::LeftButton);
        },
        kRepeats);
    SendMouse(control, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);

    BareReadOuts bare;
    ShowExposed(&bare);
    const double reference = Bench::BestSeconds(
        [&] {
            for (int i = 0; i < kMoves; ++i)
                bare.probe(picture, MovePosition(i, visible));
        },
        kRepeats);

    Bench::Report(QStringLiteral("probe-move"), real / reference, 2, QStringLiteral("direct-widgets"),
                  QStringLiteral("moves/s=%1").arg(qRound64(kMoves / real)));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Lets the events that are due arrive, the paints among them.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Seconds from the start of `action` until the event loop has painted
// `widget` and finished that paint (the window's other parts are painted
// in the same pass).
double SecondsUntilPainted(QWidget *widget, const std::function<void()> &action)
{
    PaintCounter counter(widget);
    QElapsedTimer timer;
    timer.start();
    action();
    while (counter.paints == 0 && timer.elapsed() < 5000)
        QApplication::processEvents();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (counter.paints == 0)
        std::fprintf(stderr, "the widget was not painted\n");
    return seconds;
}

QString SizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

void BenchZoomClick(TForm3 *window, const QImage &picture)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < kRepeats; ++i) {
        Form2->Zoomplus->click();
        Settle();
        best = std::min(best, SecondsUntilPainted(window->Image1, [] { Form2->Zoommin->click(); }));
    }
    const QSize shown = window->Image1->size();
    const double reference = Bench::BestSeconds(
        [&] {
            const QImage scaled = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            if (scaled.size() != shown)
                std::fprintf(stderr, "scaling failed\n");
        },
        kRepeats);
    Form2->Zoomplus->click();
    Settle();
    Bench::Report(QStringLiteral("zoom-click"), best / reference, 0.2, QStringLiteral("qimage-scaled"),
                  QStringLiteral("window=%1 zoom-ms=%2 scaled=%3 scale-ms=%4")
                      .arg(SizeText(window->size()))
                      .arg(best * 1e3, 0, 'f', 2)
                      .arg(SizeText(shown))
                      .arg(reference * 1e3, 0, 'f', 2));
}

// Seconds per page of paging down from the top, each page new pixels,
// until `painted` was painted each time.
double PageDownSeconds(QScrollArea *scrollBox, QWidget *painted)
{
    QScrollBar *bar = scrollBox->verticalScrollBar();
    bar->setValue(0);
    Settle();
    double total = 0;
    for (int page = 0; page < kPages; ++page)
        total += SecondsUntilPainted(painted, [bar] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); });
    bar->setValue(0);
    Settle();
    return total / kPages;
}

// A user paging through the picture, against the same in the plain window.
// New pages need their tiles sampled; pages seen again copy them.
void BenchScrollPage(TForm3 *window, const QImage &picture)
{
    const QSize viewport = window->scrollBox()->viewport()->size();
    const double newPages = PageDownSeconds(window->scrollBox(), window->Image1);
    const double seenPages = PageDownSeconds(window->scrollBox(), window->Image1);
    double reference = 0;
    {
        PlainWindow plain(window, picture, viewport.height() * (kPages + 1));
        Settle();
        PageDownSeconds(plain.scrollBox(), plain.view());
        reference = PageDownSeconds(plain.scrollBox(), plain.view());
    }
    Form1->ClientArea()->setActiveSubWindow(window);
    Settle();
    Bench::Report(QStringLiteral("scroll-page"), newPages / reference, 5, QStringLiteral("plain-window"),
                  QStringLiteral("viewport=%1 new-page-ms=%2 seen-page-ms=%3 seen-ratio=%4 plain-page-ms=%5")
                      .arg(SizeText(viewport))
                      .arg(newPages * 1e3, 0, 'f', 2)
                      .arg(seenPages * 1e3, 0, 'f', 2)
                      .arg(seenPages / reference, 0, 'f', 2)
                      .arg(reference * 1e3, 0, 'f', 2));
}

// Best time until `painted` is painted again after a window inside the main
// window that covered most of `covered` is closed.
double UncoverSeconds(QMdiSubWindow *covered, QWidget *painted)
{
    QMdiArea *area = Form1->ClientArea();
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < kRepeats; ++i) {
        auto *cover = new QMdiSubWindow;
        cover->setWidget(new QLabel(QStringLiteral("darüber")));
        area->addSubWindow(cover);
        cover->setGeometry(covered->geometry().adjusted(20, 40, -20, -20));
        cover->show();
        Settle();
        best = std::min(best, SecondsUntilPainted(painted, [cover] { delete cover; }));
        area->setActiveSubWindow(covered);
        Settle();
    }
    return best;
}

void BenchExpose(TForm3 *window, const QImage &picture)
{
    const double seconds = UncoverSeconds(window, window->Image1);
    double reference = 0;
    {
        PlainWindow plain(window, picture, window->scrollBox()->viewport()->height());
        Settle();
        reference = UncoverSeconds(plain.window(), plain.view());
    }
    Form1->ClientArea()->setActiveSubWindow(window);
    Settle();
    Bench::Report(QStringLiteral("expose"), seconds / reference, 3, QStringLiteral("plain-window"),
                  QStringLiteral("window=%1 repaint-ms=%2 plain-ms=%3")
                      .arg(SizeText(window->size()))
                      .arg(seconds * 1e3, 0, 'f', 2)
                      .arg(reference * 1e3, 0, 'f', 2));
}

} // namespace

int main(int argc, char **argv)
{
    Bench::RunningProgram program(argc, argv);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("thermal.bmp"));
    const QImage picture = ThermalPicture();
    if (!QImageWriter(path, "bmp").write(picture)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    {
        ChosenFile chosen(path);
        Form1->ffnen1Click();
    }
    QApplication::processEvents();
    TForm3 *window = CurrentImage;
    if (!window || window->Image1->picture().image.format() != QImage::Format_Indexed8) {
        std::fprintf(stderr, "the picture did not open as an 8-bit bitmap\n");
        return 1;
    }

    ShowExposed(Form1);
    BenchProbeMove(window, picture);
    BenchZoomClick(window, picture);
    BenchScrollPage(window, picture);
    BenchExpose(window, picture);

    return 0;
}
