/*
 * Moves rectangles of an image into the device a widget paints on, by copying bytes where format
 * and composition mode allow it and through QPainter otherwise. RedirectedImage() finds the image
 * behind the device, and PixelTarget::copy() picks the way anew for each call.
 */
#include "platform/PixelCopy.h"

#include <QWidget>
#include <cstring>

namespace {

// The raster engine hands any drawing of 96 rows or more to its thread pool;
// below that a drawing stays on this thread.
constexpr int kBandRows = 64;

} // namespace

DeviceImage RedirectedImage(QPaintDevice *device, QPoint redirectOffset)
{
    // Calling bits() on an image that shares its pixels would make a deep copy first. Depths below
    // 8 bits are refused because CopyRows() counts whole bytes per pixel.
    auto *image = dynamic_cast<QImage *>(device);
    if (!image || !image->isDetached() || image->devicePixelRatio() != 1.0 || image->depth() % 8 != 0)
        return {};
    // A redirect offset of (-8, -30) means that the widget's (0, 0) lies at image pixel (8, 30).
    return {image, -redirectOffset};
}

void CopyRows(const QImage &from, QPoint fromAt, uchar *to, qsizetype toStride, QPoint toAt, QSize size)
{
    // Nothing is clipped here: both rectangles must lie within their images, and the memory must
    // not overlap.
    const int bytesPerPixel = from.depth() / 8;
    const size_t rowBytes = size_t(size.width()) * size_t(bytesPerPixel);
    const qsizetype fromStride = from.bytesPerLine();
    const uchar *source = from.constScanLine(fromAt.y()) + qsizetype(fromAt.x()) * bytesPerPixel;
    uchar *target = to + qsizetype(toAt.y()) * toStride + qsizetype(toAt.x()) * bytesPerPixel;
    if (rowBytes <= 32) {
        // The side strips of a frame: a call to memcpy per row would cost
        // more than the few bytes it copies.
        for (int y = 0; y < size.height(); ++y, source += fromStride, target += toStride)
            for (size_t i = 0; i < rowBytes; ++i)
                target[i] = source[i];
        return;
    }
    for (int y = 0; y < size.height(); ++y, source += fromStride, target += toStride)
        std::memcpy(target, source, rowBytes);
}

PixelTarget::PixelTarget(QWidget *widget, const DeviceImage &device, QPainter::CompositionMode mode)
    : m_widget(widget)
    , m_device(device)
    , m_mode(mode)
{
}

QPainter &PixelTarget::painter()
{
    if (!m_painter) {
        m_painter.emplace(m_widget);
        m_painter->setCompositionMode(m_mode);
        if (m_clip)
            m_painter->setClipRect(*m_clip);
    }
    return *m_painter;
}

void PixelTarget::clipTo(const QRect &rect)
{
    // Kept even without a painter, so that painter() can apply it when it opens one.
    m_clip = rect;
    if (m_painter)
        m_painter->setClipRect(rect);
}

void PixelTarget::copy(QPoint to, const QImage &from, const QRect &source)
{
    // Overwriting bytes gives what source-over would only if no source pixel is translucent;
    // Source mode replaces in any case.
    const bool replaces = m_mode == QPainter::CompositionMode_Source || !from.hasAlphaChannel();
    if (m_device.image && m_device.image->format() == from.format() && replaces) {
        // The painter would clip at the device's edge; the direct copy has to do it here. A 20 x
        // 20 source landing at (-5, 10) is cut to 15 columns at x = 0, and reading starts 5
        // columns further into the source.
        const QRect target = QRect(to + m_device.offset, source.size()) & m_device.image->rect();
        if (!target.isEmpty())
            CopyRows(from, source.topLeft() + (target.topLeft() - (to + m_device.offset)), m_device.image->bits(),
                     m_device.image->bytesPerLine(), target.topLeft(), target.size());
        return;
    }
    // 150 rows are drawn as bands of 64, 64 and 22.
    for (int top = 0; top < source.height(); top += kBandRows) {
        const QRect band(source.x(), source.y() + top, source.width(), qMin(kBandRows, source.height() - top));
        painter().drawImage(to + QPoint(0, top), from, band);
    }
}
