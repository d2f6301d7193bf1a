#include "platform/PictureControl.h"

#include "platform/FailureGuard.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

// Pointer positions arrive as floating-point values; the control reports
// the pixel the pointer is in, also left of and above the control.
QPoint PixelOf(const QMouseEvent *event)
{
    const QPointF p = event->position();
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

int32_t PixelForPixel(int shown)
{
    return shown;
}

} // namespace

PictureControl::PictureControl(QWidget *parent)
    : QWidget(parent)
    , m_toSource(PixelForPixel)
{
    setCursor(Qt::CrossCursor);
}

void PictureControl::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    m_toSource = PixelForPixel;
    m_tiles.reset(QImage(), QSize(), m_toSource);   // lets go of the previous picture's pixels now
    m_tilesCurrent = false;
    // An opaque picture covers the control, so nothing needs to be painted under it.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_picture.isEmpty() && !m_picture.image.hasAlphaChannel());
    if (m_picture.width() > 0 && m_picture.height() > 0)
        resize(m_picture.width(), m_picture.height());
    update();
}

void PictureControl::showScaled(QSize size, ShownToSource toSource)
{
    m_toSource = std::move(toSource);
    m_tilesCurrent = false;
    resize(size);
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
    if (!m_tilesCurrent) {
        m_tiles.reset(m_picture.image, size(), m_toSource);
        m_tilesCurrent = true;
    }
    QPainter painter(this);
    m_tiles.draw(painter, event->region());
}

void PictureControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tilesCurrent = false;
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
