#include "platform/PictureControl.h"

#include "platform/FailureGuard.h"
#include "platform/PictureSampling.h"

#include <QMouseEvent>
#include <QPainter>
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
    m_scaled = QImage();
    // An opaque picture covers the control, so nothing needs to be painted under it.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_picture.isEmpty() && !m_picture.image.hasAlphaChannel());
    if (m_picture.width() > 0 && m_picture.height() > 0)
        resize(m_picture.width(), m_picture.height());
    updateScaledPicture();
    update();
}

// A picture of 8000 x 8000 pixels shown at a smaller size would, drawn
// through the painter's scaling, be sampled and converted again on every
// paint. Scaling it once per size keeps each paint a plain copy of the
// exposed part; the size changes only on a load or a zoom, which is where
// the one scaling pass belongs. At its own size the picture is not copied
// (a display copy of an 8-bit bitmap takes four times its memory); each
// paint converts just the exposed parts.
void PictureControl::updateScaledPicture()
{
    if (m_picture.isEmpty() || showsOwnSize() || width() <= 0 || height() <= 0) {
        m_scaled = QImage();
        return;
    }
    if (m_scaled.size() != size())
        m_scaled = ScaleNearest(m_picture.image, size());
}

void PictureControl::paintEvent(QPaintEvent *event)
{
    if (m_picture.isEmpty() || width() <= 0 || height() <= 0)
        return;
    if (!showsOwnSize())
        updateScaledPicture();  // normally done by the resize already
    QPainter painter(this);
    for (const QRect &part : event->region()) {
        const QRect exposed = part & rect();
        if (exposed.isEmpty())
            continue;
        if (!showsOwnSize())
            painter.drawImage(exposed.topLeft(), m_scaled, exposed);
        else if (PaintsAsCopy(m_picture.image))
            painter.drawImage(exposed.topLeft(), m_picture.image, exposed);
        else
            painter.drawImage(exposed.topLeft(), DisplayCopy(m_picture.image, exposed));
    }
}

void PictureControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateScaledPicture();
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
