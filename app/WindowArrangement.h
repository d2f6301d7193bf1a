#pragma once

#include <QList>
#include <QRect>

class QMdiArea;

// Our own tiling and cascading of the windows inside an MDI area. They only
// move and size windows: none is activated, minimised windows stay where
// they are and their row along the bottom edge is left free, and with
// nothing to arrange nothing happens.

enum class TileDirection { SideBySide, OneBelowTheOther };

// The cells for `count` windows, covering the area without overlap. Up to
// three windows get one lane each (columns side by side, rows one below the
// other); more form a grid whose lanes hold floor(sqrt(count)) windows
// each, the last lane taking the rest.
QList<QRect> TileCells(const QRect &area, int count, TileDirection direction);

struct CascadeEntry
{
    QSize size;            // the window's present size
    int titleBarHeight;
};

// Cascade places from the top-left corner, each offset right and down by
// the title bar height of the one before, so that every caption stays in
// sight. Each window keeps its size as far as the area allows; once less
// than half the area is left the cascade begins again at the corner.
QList<QRect> CascadeRects(const QRect &area, const QList<CascadeEntry> &entries);

void TileSubWindows(QMdiArea *area, TileDirection direction);
void CascadeSubWindows(QMdiArea *area);
