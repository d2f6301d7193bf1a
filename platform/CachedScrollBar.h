#pragma once

#include "platform/PaintCache.h"

#include <QScrollBar>

// A scroll bar that repaints from what it painted last while nothing about
// it changed: the picture under it is repainted far more often than the bar.
class CachedScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    const PaintCache &paintCache() const { return m_cache; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PaintCache m_cache;
};
