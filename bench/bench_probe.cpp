// Probe and paint on an 8000 x 8000 8-bit picture, each figure a ratio
// against the bare minimum measured in the same run:
//   probe-move       one synthetic move to the picture widget, against one
//                    pixel read, five spin-box values, one status text and
//                    one 51 x 15 fill done directly;
//   paint-zoom-<z>   one full repaint of the image window at each zoom,
//                    against drawing an already scaled image of the window's
//                    size.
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
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>

namespace {

constexpr int kSide = 8000;
constexpr int kMoves = 20000;
constexpr int kRepaints = 20;
constexpr int kRepeats = 9;

class ChosenFile : public FileDialogRunner
{
public:
    explicit ChosenFile(QString path) : m_path(std::move(path)) { SetFileDialogRunner(this); }
    ~ChosenFile() override { SetFileDialogRunner(nullptr); }
    bool run(QWidget *, const FileDialogRequest &, QString &chosen) override
    {
        chosen = m_path;
        return true;
    }

private:
    QString m_path;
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

// A widget that draws an image already scaled to its size.
class PrescaledView : public QWidget
{
public:
    explicit PrescaledView(QImage image) : m_image(std::move(image))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(m_image.size());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_image);
    }

private:
    QImage m_image;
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

    Bench::Report(QStringLiteral("probe-move"), real / reference, 2,
                  QStringLiteral("moves/s=%1").arg(qRound64(kMoves / real)));
}

// Best time of one full repaint of a widget: it and every widget in it paint
// their part. A repaint of the widget alone would leave out the children that
// paint every pixel of their own, the picture among them.
double RepaintSeconds(QWidget *widget)
{
    const QList<QWidget *> parts = widget->findChildren<QWidget *>();
    const auto repaintAll = [&] {
        for (QWidget *part : parts)
            part->update();
        widget->repaint();
    };
    repaintAll();
    return Bench::BestSeconds(
               [&] {
                   for (int i = 0; i < kRepaints; ++i)
                       repaintAll();
               },
               kRepeats)
        / kRepaints;
}

// Best time of one repaint of a window that shows an already scaled image.
double PrescaledSeconds(QSize size)
{
    if (size.isEmpty())
        return 0;
    QImage scaled(size, QImage::Format_RGB32);
    scaled.fill(Qt::gray);
    PrescaledView view(scaled);
    ShowExposed(&view);
    return RepaintSeconds(&view);
}

// The picture's own share is printed beside the figure; the rest is the
// window's frame, title bar and scroll bars.
void BenchPaintZoom(TForm3 *window)
{
    const char *names[] = {"100", "50", "25", "12", "6", "3", "2"};
    for (int step = 0; step < 7; ++step) {
        QElapsedTimer zoomTimer;
        zoomTimer.start();
        if (step > 0)
            Form2->Zoommin->click();
        const double zoomSeconds = zoomTimer.nsecsElapsed() / 1e9;
        QApplication::processEvents();

        const double windowSeconds = RepaintSeconds(window);
        const double windowReference = PrescaledSeconds(window->size());
        const QSize shown = window->Image1->visibleRegion().boundingRect().size();
        const double pictureSeconds = RepaintSeconds(window->Image1);
        const double pictureReference = PrescaledSeconds(shown);

        Bench::Report(QStringLiteral("paint-zoom-%1").arg(QLatin1String(names[step])),
                      windowSeconds / windowReference, 3,
                      QStringLiteral("window=%1x%2 repaint-ms=%3 picture=%4x%5 picture-ms=%6 picture-ratio=%7 "
                                     "zoom-click-ms=%8")
                          .arg(window->width())
                          .arg(window->height())
                          .arg(windowSeconds * 1e3, 0, 'f', 3)
                          .arg(shown.width())
                          .arg(shown.height())
                          .arg(pictureSeconds * 1e3, 0, 'f', 3)
                          .arg(pictureReference > 0 ? pictureSeconds / pictureReference : 0, 0, 'f', 2)
                          .arg(zoomSeconds * 1e3, 0, 'f', 1));
    }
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

    BenchProbeMove(window, picture);
    BenchPaintZoom(window);

    return 0;
}
