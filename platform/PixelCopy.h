#pragma once

#include <QImage>
#include <QPainter>
#include <optional>

class QWidget;

// The image a widget is being painted into and where the widget lies in it:
// the window's backing store, or an image the widget is rendered into.
// A pixmap, a printer, a scaled screen or an image whose pixels are shared
// with a copy gives none (image is null).
struct DeviceImage
{
    QImage *image = nullptr;
    QPoint offset;
};

// From where the toolkit redirects a widget's painting: the widget's own
// QWidget::redirected(), which only the widget itself may ask.
DeviceImage RedirectedImage(QPaintDevice *device, QPoint redirectOffset);

// Copies `size` pixels from `from` at `fromAt` into the rows at `to`
// (`toStride` bytes apart) at `toAt`; both have the format of `from`.
void CopyRows(const QImage &from, QPoint fromAt, uchar *to, qsizetype toStride, QPoint toAt, QSize size);

// Where a paint event puts its pixels. Copies of an image in the device's
// own format go straight into the device's rows, without a painter's set-up
// for every drawing, which for a thin frame strip or a small picture costs
// more than the copy itself. Everything else goes through a painter, opened
// on first use.
class PixelTarget
{
public:
    PixelTarget(QWidget *widget, const DeviceImage &device,
                QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);

    // Keeps what goes through the painter inside `rect` (a direct copy only
    // writes where it is told to).
    void clipTo(const QRect &rect);

    // Copies rectangle `source` of `from` to `to`, which must lie within the
    // event's region (what the widget may paint).
    void copy(QPoint to, const QImage &from, const QRect &source);

private:
    QPainter &painter();

    QWidget *m_widget;
    DeviceImage m_device;
    QPainter::CompositionMode m_mode;
    std::optional<QRect> m_clip;
    std::optional<QPainter> m_painter;
};
