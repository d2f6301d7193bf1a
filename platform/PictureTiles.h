#pragma once

#include "platform/PictureSampling.h"

#include <QCache>
#include <QImage>
#include <QRegion>
#include <QSize>

class QPainter;

// A picture as a control shows it at some size, drawn from square tiles of
// display pixels (see SampledArea) that are sampled on first use and kept,
// so that a repaint, or a scroll back to where the view was, is a plain
// copy. A picture that is already in a display format and shown pixel for
// pixel is drawn as it is.
class PictureTiles
{
public:
    PictureTiles();

    // Forgets every tile; what follows is drawn from `source` shown at
    // `shown`, each shown pixel displaying the source pixel `toSource` gives.
    void reset(const QImage &source, QSize shown, const ShownToSource &toSource);

    // Draws the region, in shown coordinates, through the painter.
    void draw(QPainter &painter, const QRegion &region);

private:
    void drawTiles(QPainter &painter, QRect area);
    const QImage *tile(int column, int row);

    QImage m_source;
    QSize m_shown;
    ShownToSource m_toSource;
    bool m_drawnAsItIs = false;   // a display format shown pixel for pixel
    QCache<quint64, QImage> m_tiles;    // by row and column; the cost is in bytes
};
