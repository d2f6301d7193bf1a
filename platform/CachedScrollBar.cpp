#include "platform/CachedScrollBar.h"

#include <QPainter>
#include <QPaintEvent>

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
    , m_cache(this)
{
}

bool CachedScrollBar::event(QEvent *event)
{
    const bool handled = QScrollBar::event(event);
    // Paints its background itself (see paintEvent), as a kept paint must;
    // the style's polish would take that back.
    if (event->type() == QEvent::Polish)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

void CachedScrollBar::paintEvent(QPaintEvent *event)
{
    // What the bar shows that no event announces: the range and position
    // are set by calls.
    PaintLook look(this);
    look << minimum() << maximum() << value() << sliderPosition() << pageStep() << isSliderDown()
         << int(orientation()) << invertedAppearance();
    QPoint redirectOffset;
    QPaintDevice *device = redirected(&redirectOffset);
    m_cache.paint(event, look.bytes(), RedirectedImage(device, redirectOffset), [&] {
        QPainter(this).fillRect(event->rect(), palette().window());
        QScrollBar::paintEvent(event);
    });
}
