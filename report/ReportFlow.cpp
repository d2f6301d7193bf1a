#include "report/ReportFlow.h"

#include <algorithm>
#include <cmath>

QList<PlacedBlock> FlowBlocks(const QList<ReportBlock> &blocks, const QRectF &content)
{
    QList<PlacedBlock> placed;
    int page = 0;
    qreal top = content.top();
    const auto newPage = [&] {
        ++page;
        top = content.top();
    };
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        const ReportBlock &block = blocks[b];
        int first = 0;
        for (;;) {
            const qreal room = content.bottom() - top;
            int fitting = block.rows - first;
            if (block.rows > 0 && block.height(first, block.rows) > room) {
                fitting = 0;
                while (first + fitting < block.rows && block.height(first, first + fitting + 1) <= room)
                    ++fitting;
            }
            const bool pageIsFresh = top == content.top();
            // A block without rows, or not even one row of a block, that does
            // not fit goes to the next page, unless that one is fresh anyway.
            const bool fits = block.rows > 0 ? fitting >= 1 : block.headHeight <= room;
            if (!fits && !pageIsFresh) {
                newPage();
                continue;
            }
            fitting = std::max(fitting, block.rows > 0 ? 1 : 0);
            const qreal height = block.height(first, first + fitting);
            placed.append(PlacedBlock{page, b, QRectF(content.left(), top, content.width(), height), first,
                                      first + fitting});
            first += fitting;
            top += height + block.spaceAfter;
            if (first >= block.rows)
                break;
            newPage();
        }
    }
    return placed;
}

int PagesFilled(const QList<PlacedBlock> &placed)
{
    return placed.isEmpty() ? 1 : placed.last().page + 1;
}
