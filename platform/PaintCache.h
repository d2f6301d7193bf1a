#pragma once

#include "platform/PixelCopy.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRegion>
#include <functional>
#include <type_traits>

class QPaintEvent;
class QWidget;

// Keeps what a widget painted, so that a repaint while its look is unchanged
// is a copy of the same pixels. The style draws window frames, title bars
// and scroll bars anew on every paint (gradients, shaded edges, text), which
// on a large image window costs many times the picture itself.
//
// Only an opaque widget (Qt::WA_OpaquePaintEvent), which paints every pixel
// of its own, is kept; any other is painted directly every time.
//
// The look is what the widget says it is (see PaintLook) plus every event
// the widget received: anything but a paint event (hover, press, timer,
// change of title, state, palette, style ...) may change how it draws.
class PaintCache : public QObject
{
    Q_OBJECT

public:
    explicit PaintCache(QWidget *widget);

    // Paints the event's region of the widget: from what is kept when `look`
    // is the look it was kept under and all of the region is kept, otherwise
    // through `paintDirectly`, keeping what that painted. `device` is the
    // image the widget is being painted into, if it is one (see
    // RedirectedImage); without one nothing is kept.
    void paint(const QPaintEvent *event, const QByteArray &look, const DeviceImage &device,
               const std::function<void()> &paintDirectly);

    // The part of the widget that a repaint under the current look copies.
    QRegion kept() const { return m_kept; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void repaintKept(const QRegion &region, const DeviceImage &device);
    void keep(const QRegion &region, const QImage &painted, QPoint offset);

    QWidget *m_widget;
    quint64 m_events = 0;
    QByteArray m_look;
    QImage m_pixels;
    QRegion m_kept;
};

// What a widget's look depends on that no event announces (a scroll bar's
// value, the window state a window area sets ...), as bytes to compare.
// It starts with the widget's geometry, style, palette, enabled state,
// window activation and device pixel ratio; a widget adds its own with <<.
class PaintLook
{
public:
    explicit PaintLook(const QWidget *widget);

    template <typename T>
    PaintLook &operator<<(const T &value)
    {
        static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>,
                      "a value without padding, to compare byte by byte");
        m_bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
        return *this;
    }
    PaintLook &operator<<(const QString &text);

    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
