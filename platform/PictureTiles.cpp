#include "platform/PictureTiles.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kTileSide = 256;

// 32 MB hold 128 tiles: a full-HD view at 100 % four times over, so scrolling
// back and forth and zooming out and in again reuse tiles, where a display
// copy of a whole 8000 x 8000 bitmap would take 256 MB. A paint needing more
// (a view larger than that) raises the bound to what it needs, so a large
// window does not evict, and convert again, its own tiles on every paint.
constexpr qsizetype kTileBudgetBytes = qsizetype(32) << 20;

qsizetype TileBytes()
{
    return qsizetype(kTileSide) * kTileSide * 4;
}

int TileIndex(int coordinate)
{
    return coordinate / kTileSide;
}

bool ShowsPixelForPixel(const ShownToSource &toSource, QSize shown)
{
    for (int i = 0; i < std::max(shown.width(), shown.height()); ++i)
        if (toSource(i) != i)
            return false;
    return true;
}

} // namespace

PictureTiles::PictureTiles()
{
    m_tiles.setMaxCost(kTileBudgetBytes);
}

void PictureTiles::reset(const QImage &source, QSize shown, const ShownToSource &toSource)
{
    m_source = source;
    m_shown = shown;
    m_toSource = toSource;
    m_drawnAsItIs = shown == source.size() && PaintsAsCopy(source) && ShowsPixelForPixel(toSource, shown);
    m_tiles.clear();
}

void PictureTiles::draw(QPainter &painter, const QRegion &region)
{
    const QRect shownRect(QPoint(0, 0), m_shown);
    const QRect bounds = region.boundingRect() & shownRect;
    if (m_source.isNull() || bounds.isEmpty())
        return;
    if (!m_drawnAsItIs) {
        const qsizetype needed = qsizetype(TileIndex(bounds.right()) - TileIndex(bounds.left()) + 1)
                                 * (TileIndex(bounds.bottom()) - TileIndex(bounds.top()) + 1) * TileBytes();
        m_tiles.setMaxCost(std::max(kTileBudgetBytes, needed));
    }
    for (const QRect &part : region) {
        const QRect area = part & shownRect;
        if (area.isEmpty())
            continue;
        // Within a clip of one rectangle the painter copies whole rows; in a
        // region of several it walks the pixels span by span, several times
        // slower.
        if (region.rectCount() > 1)
            painter.setClipRect(area);
        if (m_drawnAsItIs)
            painter.drawImage(area.topLeft(), m_source, area);
        else
            drawTiles(painter, area);
    }
}

void PictureTiles::drawTiles(QPainter &painter, QRect area)
{
    for (int row = TileIndex(area.top()); row <= TileIndex(area.bottom()); ++row) {
        for (int column = TileIndex(area.left()); column <= TileIndex(area.right()); ++column) {
            const QPoint origin(column * kTileSide, row * kTileSide);
            const QRect part = area & QRect(origin, QSize(kTileSide, kTileSide));
            if (const QImage *image = tile(column, row))
                painter.drawImage(part.topLeft(), *image, part.translated(-origin));
        }
    }
}

const QImage *PictureTiles::tile(int column, int row)
{
    const quint64 key = (quint64(quint32(row)) << 32) | quint32(column);
    if (const QImage *held = m_tiles.object(key))
        return held;
    // The source rows and columns are looked up here, for the shown tiles
    // only: the rule costs more than a few integer operations.
    const QRect area =
        QRect(column * kTileSide, row * kTileSide, kTileSide, kTileSide) & QRect(QPoint(0, 0), m_shown);
    const std::vector<int> rows = SourceIndexes(m_toSource, area.top(), area.height(), m_source.height());
    const std::vector<int> columns = SourceIndexes(m_toSource, area.left(), area.width(), m_source.width());
    auto *image = new QImage(SampledArea(m_source, rows, columns));
    const qsizetype bytes = image->sizeInBytes();
    // QCache takes the tile, or deletes it at once should it cost more than all.
    return m_tiles.insert(key, image, bytes) ? image : nullptr;
}
