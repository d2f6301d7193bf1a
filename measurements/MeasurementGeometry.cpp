#include "measurements/MeasurementGeometry.h"

#include "measurements/PixelRegion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

const CoverageNames &NamesOf(Coverage coverage)
{
    static const CoverageNames names[] = {
        {QStringLiteral("inside"), QString()},
        {QStringLiteral("clipped"), QStringLiteral("beschnitten")},
        {QStringLiteral("outside"), QStringLiteral("außerhalb")},
    };
    return names[size_t(coverage)];
}

namespace {

bool Contains(QSize picture, qint64 x, qint64 y)
{
    return x >= 0 && y >= 0 && x < picture.width() && y < picture.height();
}

// The largest w with w * w <= n.
qint64 IntegerRoot(qint64 n)
{
    qint64 w = qint64(std::sqrt(double(n)));
    while (w * w > n)
        --w;
    while ((w + 1) * (w + 1) <= n)
        ++w;
    return w;
}

Coverage CoverageOf(bool wholly, bool any)
{
    return wholly ? Coverage::Inside : any ? Coverage::Clipped : Coverage::Outside;
}

} // namespace

SpotPixels PixelsOfSpot(QPoint centre, int radius, QSize picture)
{
    SpotPixels spot;
    const qint64 cx = centre.x();
    const qint64 cy = centre.y();
    const qint64 r = radius;
    const qint64 top = std::max<qint64>(cy - r, 0);
    const qint64 bottom = std::min<qint64>(cy + r, picture.height() - 1);
    for (qint64 y = top; y <= bottom; ++y) {
        const qint64 half = IntegerRoot(r * r - (y - cy) * (y - cy));
        const qint64 left = std::max<qint64>(cx - half, 0);
        const qint64 right = std::min<qint64>(cx + half, picture.width() - 1);
        if (left <= right)
            spot.spans.push_back(PixelSpan{int(y), int(left), int(right - left + 1)});
    }
    // The disc reaches the middle of each side of its bounding square, so it
    // lies inside the picture exactly when the square does.
    spot.coverage = CoverageOf(Contains(picture, cx - r, cy - r) && Contains(picture, cx + r, cy + r),
                               !spot.spans.empty());
    return spot;
}

BoxPixels PixelsOfBox(QPoint topLeft, QSize size, QSize picture)
{
    BoxPixels box;
    box.inside = ClipToPicture(PixelRegion{topLeft.x(), topLeft.y(), size.width(), size.height()}, picture);
    box.coverage = CoverageOf(box.inside && box.inside->size() == size, box.inside.has_value());
    return box;
}

LinePixels PixelsOfLine(QPoint from, QPoint to, QSize picture)
{
    LinePixels line;
    const qint64 dx = qint64(to.x()) - from.x();
    const qint64 dy = qint64(to.y()) - from.y();
    const qint64 steps = std::max(std::abs(dx), std::abs(dy));
    // The coordinate along the step i of n, a half rounded away from zero.
    const auto along = [steps](qint64 d, qint64 i) {
        if (steps == 0)
            return qint64(0);
        const qint64 magnitude = (2 * i * std::abs(d) + steps) / (2 * steps);
        return d < 0 ? -magnitude : magnitude;
    };
    // Only the steps whose coordinate on the longer axis lies inside the
    // picture are walked: a line may reach far beyond it.
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const qint64 start = alongX ? from.x() : from.y();
    const qint64 extent = alongX ? picture.width() : picture.height();
    const qint64 direction = (alongX ? dx : dy) < 0 ? -1 : 1;
    qint64 first = direction > 0 ? -start : start - (extent - 1);
    qint64 last = direction > 0 ? extent - 1 - start : start;
    first = std::max<qint64>(first, 0);
    last = std::min<qint64>(last, steps);
    for (qint64 i = first; i <= last; ++i) {
        const qint64 x = from.x() + along(dx, i);
        const qint64 y = from.y() + along(dy, i);
        if (!Contains(picture, x, y))
            continue;
        line.pixels.emplace_back(int(x), int(y));
        line.distances.push_back(std::hypot(double(x - from.x()), double(y - from.y())));
    }
    // The picture is convex and every pixel lies between the two ends.
    line.coverage = CoverageOf(Contains(picture, from.x(), from.y()) && Contains(picture, to.x(), to.y()),
                               !line.pixels.empty());
    return line;
}
