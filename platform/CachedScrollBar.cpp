#include "platform/CachedScrollBar.h"

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
    , m_cache(this)
{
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
    m_cache.paint(event, look.bytes(), RedirectedImage(device, redirectOffset), [&] { QScrollBar::paintEvent(event); });
}
