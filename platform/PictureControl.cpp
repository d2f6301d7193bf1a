#include "platform/PictureControl.h"

#include "platform/FailureGuard.h"
#include "platform/PixelCopy.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <cmath>

namespace {

// Pointer positions arrive as floating-point values; the control reports
// the pixel the pointer is in, also left of and above the control.
QPoint PixelOf(const QMouseEvent *event)
{
    const QPointF p = event->position();
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

} // namespace

PictureControl::PictureControl(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
}

void PictureControl::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    // An opaque picture covers the control, so nothing needs to be painted under it.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_picture.isEmpty() && !m_picture.image.hasAlphaChannel());
    if (m_picture.width() > 0 && m_picture.height() > 0)
        resize(m_picture.width(), m_picture.height());
    m_tiles.reset(m_picture.image, size());
    update();
}

// A picture of 8000 x 8000 pixels would, drawn through the painter (scaled
// or not), be sampled and converted pixel by pixel again on every paint.
// The tiles do that once per zoom for just the parts that are shown; a
// repaint copies them.
void PictureControl::paintEvent(QPaintEvent *event)
{
    if (m_picture.isEmpty())
        return;
    QPoint redirectOffset;
    QPaintDevice *device = redirected(&redirectOffset);
    PixelTarget target(this, RedirectedImage(device, redirectOffset));
    m_tiles.draw(target, event->region());
}

void PictureControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tiles.reset(m_picture.image, size());
}

void PictureControl::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = PixelOf(event);
    if (onMouseDown)
        RunGuarded([&] { onMouseDown(event->button(), p.x(), p.y()); });
}

void PictureControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = PixelOf(event);
    if (onMouseMove)
        RunGuarded([&] { onMouseMove(p.x(), p.y()); });
}

void PictureControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = PixelOf(event);
    if (onMouseUp)
        RunGuarded([&] { onMouseUp(event->button(), p.x(), p.y()); });
}
