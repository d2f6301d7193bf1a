#pragma once

#include <QCache>
#include <QImage>
#include <QRegion>
#include <QSize>

class PixelTarget;

// A picture as a control shows it at some size, drawn from square tiles of
// display pixels (see SampledArea) that are sampled on first use and kept,
// so that a repaint, or a scroll back to where the view was, is a plain
// copy. A picture that is already in a display format and shown at its own
// size is drawn as it is.
class PictureTiles
{
public:
    PictureTiles();

    // Forgets every tile; what follows is drawn from `source` shown at `shown`.
    void reset(const QImage &source, QSize shown);

    // Draws the region, in shown coordinates.
    void draw(PixelTarget &target, const QRegion &region);

private:
    void drawTiles(PixelTarget &target, QRect area);
    const QImage *tile(int column, int row);

    QImage m_source;
    QSize m_shown;
    QCache<quint64, QImage> m_tiles;    // by row and column; the cost is in bytes
};
