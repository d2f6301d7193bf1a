#include "app/WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

namespace {

// Lanes of cells along one axis: cell i of n spans [start + i*extent/n,
// start + (i+1)*extent/n), so the cells meet exactly and fill the extent.
int Boundary(int start, int extent, int index, int parts)
{
    return start + int(int64_t(extent) * index / parts);
}

int FloorSqrt(int value)
{
    int root = 1;
    while ((root + 1) * (root + 1) <= value)
        ++root;
    return root;
}

// The windows an arrangement moves: shown and not minimised.
QList<QMdiSubWindow *> WindowsToArrange(QMdiArea *area, QMdiArea::WindowOrder order)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : area->subWindowList(order)) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    return windows;
}

// The rectangle to arrange in, in the coordinates the windows are placed
// in. The area is scrolled back to its origin first, so that once the
// windows fit the scroll bars go away and the full viewport remains.
QRect ArrangementRect(QMdiArea *area)
{
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    // Minimised windows line up along the bottom edge of the viewport and
    // follow it down when a scroll bar goes; their rows are left free so
    // that they stay in sight and within reach.
    const int viewportHeight = area->viewport()->height();
    int minimisedRows = 0;
    for (QMdiSubWindow *window : area->subWindowList()) {
        if (!window->isVisible() || !window->isMinimized())
            continue;
        const int top = window->geometry().top();
        if (top > viewportHeight / 2 && top < viewportHeight)
            minimisedRows = std::max(minimisedRows, viewportHeight - top);
    }
    const QSize size = area->maximumViewportSize();
    return QRect(0, 0, size.width(), size.height() - minimisedRows);
}

} // namespace

QList<QRect> TileCells(const QRect &area, int count, TileDirection direction)
{
    QList<QRect> cells;
    if (count <= 0 || area.isEmpty())
        return cells;
    const int perLane = FloorSqrt(count);
    const int lanes = count / perLane;

    // Worked out as lanes along the major axis and cells along the minor
    // one; side by side the lanes are columns, one below the other rows.
    const bool columns = direction == TileDirection::SideBySide;
    const int majorStart = columns ? area.left() : area.top();
    const int majorExtent = columns ? area.width() : area.height();
    const int minorStart = columns ? area.top() : area.left();
    const int minorExtent = columns ? area.height() : area.width();

    for (int lane = 0; lane < lanes; ++lane) {
        const int cellsInLane = lane + 1 < lanes ? perLane : count - perLane * (lanes - 1);
        const int major0 = Boundary(majorStart, majorExtent, lane, lanes);
        const int major1 = Boundary(majorStart, majorExtent, lane + 1, lanes);
        for (int cell = 0; cell < cellsInLane; ++cell) {
            const int minor0 = Boundary(minorStart, minorExtent, cell, cellsInLane);
            const int minor1 = Boundary(minorStart, minorExtent, cell + 1, cellsInLane);
            cells.append(columns ? QRect(major0, minor0, major1 - major0, minor1 - minor0)
                                 : QRect(minor0, major0, minor1 - minor0, major1 - major0));
        }
    }
    return cells;
}

QList<QRect> CascadeRects(const QRect &area, const QList<CascadeEntry> &entries)
{
    QList<QRect> places;
    if (area.isEmpty())
        return places;
    QPoint origin = area.topLeft();
    for (const CascadeEntry &entry : entries) {
        const QPoint offset = origin - area.topLeft();
        if (offset.x() > area.width() / 2 || offset.y() > area.height() / 2)
            origin = area.topLeft();
        const QSize room(area.right() + 1 - origin.x(), area.bottom() + 1 - origin.y());
        places.append(QRect(origin, entry.size.boundedTo(room)));
        origin += QPoint(entry.titleBarHeight, entry.titleBarHeight);
    }
    return places;
}

void TileSubWindows(QMdiArea *area, TileDirection direction)
{
    const QList<QMdiSubWindow *> windows = WindowsToArrange(area, QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    const QList<QRect> cells = TileCells(ArrangementRect(area), int(windows.size()), direction);
    for (int i = 0; i < cells.size(); ++i)
        windows[i]->setGeometry(cells[i]);
}

void CascadeSubWindows(QMdiArea *area)
{
    // Bottom of the stack first: each window then lies above the one before
    // and leaves its title bar uncovered, without any window being raised.
    const QList<QMdiSubWindow *> windows = WindowsToArrange(area, QMdiArea::StackingOrder);
    if (windows.isEmpty())
        return;
    QList<CascadeEntry> entries;
    for (QMdiSubWindow *window : windows) {
        // The top margin of a child window is its title bar.
        entries.append({window->size(), window->contentsMargins().top()});
    }
    const QList<QRect> places = CascadeRects(ArrangementRect(area), entries);
    for (int i = 0; i < places.size(); ++i)
        windows[i]->setGeometry(places[i]);
}
