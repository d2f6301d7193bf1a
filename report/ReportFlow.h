#pragma once

#include <QList>
#include <QRectF>
#include <functional>

class QPainter;

// A piece of a page's content, drawn across the content's width. A block
// with rows (a table, a grid of plots) continues on the next page where
// they do not all fit, its head drawn again.
struct ReportBlock
{
    qreal headHeight = 0;   // the whole of a block without rows
    int rows = 0;
    qreal rowHeight = 0;
    QList<qreal> rowHeights;   // where the rows differ, each one's in place of rowHeight
    qreal spaceAfter = 0;
    // Draws the head and the rows first..end-1 into the area.
    std::function<void(QPainter &, const QRectF &area, int first, int end)> draw;

    qreal height(int rowCount) const { return height(0, rowCount); }
    // The head and the rows first..end-1.
    qreal height(int first, int end) const
    {
        if (rowHeights.isEmpty())
            return headHeight + (end - first) * rowHeight;
        qreal sum = headHeight;
        for (int r = first; r < end; ++r)
            sum += rowHeights[r];
        return sum;
    }
};

// Where a block, or the rows of it, lands.
struct PlacedBlock
{
    int page = 0;   // counted from 0 within the blocks' pages
    qsizetype block = 0;
    QRectF area;
    int first = 0;
    int end = 0;
};

// Lays the blocks out one below the other in `content`, starting a new page
// where the next does not fit: a block with rows takes as many as fit, at
// least one, and goes on with the rest on the next page.
QList<PlacedBlock> FlowBlocks(const QList<ReportBlock> &blocks, const QRectF &content);

// How many pages the placed blocks fill.
int PagesFilled(const QList<PlacedBlock> &placed);
