#include "platform/PictureControl.h"

#include "platform/FailureGuard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

PictureControl::PictureControl(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureControl::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    if (m_picture.width() > 0 && m_picture.height() > 0)
        resize(m_picture.width(), m_picture.height());
    update();
}

void PictureControl::paintEvent(QPaintEvent *event)
{
    if (m_picture.isEmpty() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect exposed = event->rect();
    if (size() == m_picture.image.size()) {
        painter.drawImage(exposed.topLeft(), m_picture.image, exposed);
        return;
    }
    painter.drawImage(rect(), m_picture.image);
}

void PictureControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void PictureControl::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (onMouseDown)
        RunGuarded([&] { onMouseDown(event->button(), p.x(), p.y()); });
}

void PictureControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (onMouseMove)
        RunGuarded([&] { onMouseMove(p.x(), p.y()); });
}

void PictureControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (onMouseUp)
        RunGuarded([&] { onMouseUp(event->button(), p.x(), p.y()); });
}
