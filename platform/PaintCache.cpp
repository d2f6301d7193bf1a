#include "platform/PaintCache.h"

#include "platform/PixelCopy.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QWidget>

namespace {

// Styles that animate (a hover highlight fading out, say) repaint from a
// timer of their own, with no event to the widget; only the styles known
// to draw still pictures of these controls are kept (through the proxies
// that change a hint or two, such as the program's own).
bool DrawsStill(const QStyle *style)
{
    while (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    const QString name = style->name();
    return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

} // namespace

PaintCache::PaintCache(QWidget *widget)
    : m_widget(widget)
{
    widget->installEventFilter(this);
}

bool PaintCache::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:    // a window asked to paint what is due
    case QEvent::UpdateLater:
        break;
    default:
        if (watched == m_widget)
            ++m_events;
    }
    return false;
}

void PaintCache::paint(const QPaintEvent *event, const QByteArray &look, const DeviceImage &device,
                       const std::function<void()> &paintDirectly)
{
    // The pixels of a widget that lets its parent show through depend on
    // what is under it; only one that paints every pixel itself is kept.
    if (!m_widget->testAttribute(Qt::WA_OpaquePaintEvent) || !DrawsStill(m_widget->style())) {
        m_look.clear();
        paintDirectly();
        return;
    }
    QByteArray fullLook = look;
    fullLook.append(reinterpret_cast<const char *>(&m_events), sizeof m_events);
    const QRegion region = event->region() & m_widget->rect();

    if (fullLook == m_look && (region == m_kept || (region - m_kept).isEmpty())) {
        repaintKept(region, device);
        return;
    }
    if (fullLook != m_look) {
        m_look = fullLook;
        m_kept = QRegion();
    }
    paintDirectly();
    if (device.image)
        keep(region, *device.image, device.offset);
}

void PaintCache::repaintKept(const QRegion &region, const DeviceImage &device)
{
    PixelTarget target(m_widget, device, QPainter::CompositionMode_Source);
    for (const QRect &rect : region) {
        // Through a painter, a clip of one rectangle lets it copy whole rows.
        if (region.rectCount() > 1)
            target.clipTo(rect);
        target.copy(rect.topLeft(), m_pixels, rect);
    }
}

void PaintCache::keep(const QRegion &region, const QImage &painted, QPoint offset)
{
    if (m_pixels.size() != m_widget->size() || m_pixels.format() != painted.format()) {
        m_pixels = QImage(m_widget->size(), painted.format());
        m_kept = QRegion();
    }
    const QRect inside = painted.rect().translated(-offset) & m_widget->rect();
    for (const QRect &rect : region) {
        const QRect part = rect & inside;
        if (part.isEmpty())
            continue;
        CopyRows(painted, part.topLeft() + offset, m_pixels.bits(), m_pixels.bytesPerLine(), part.topLeft(), part.size());
        m_kept += part;
    }
}

PaintLook::PaintLook(const QWidget *widget)
{
    m_bytes.reserve(128);
    *this << widget->geometry() << widget->style() << widget->palette().cacheKey() << widget->isEnabled()
          << widget->isActiveWindow() << widget->devicePixelRatioF();
}

PaintLook &PaintLook::operator<<(const QString &text)
{
    *this << text.size();
    m_bytes.append(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
    return *this;
}
