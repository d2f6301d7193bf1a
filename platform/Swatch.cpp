/*
 * Holds one colour in an image that fill makes and paintEvent draws unscaled.
 */
#include "platform/Swatch.h"

#include <QPainter>

Swatch::Swatch(QWidget *parent)
    : QWidget(parent)
{
}

void Swatch::fill(QColor color)
{
    // Allocates anew only when the size changed since the last fill.
    if (m_bitmap.size() != size())
        m_bitmap = QImage(size(), QImage::Format_RGB32);
    m_bitmap.fill(color);
    update();
}

void Swatch::paintEvent(QPaintEvent *)
{
    if (m_bitmap.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_bitmap);
}
