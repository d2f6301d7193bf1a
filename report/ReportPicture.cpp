#include "report/ReportPicture.h"

#include "analysis/FalseColourPicture.h"
#include "report/ReportPaper.h"
#include "analysis/TemperatureLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kBarGap = ReportPaper::mm(3);
constexpr qreal kBarWidth = ReportPaper::mm(5);
constexpr qreal kBarReach = ReportPaper::mm(19);
// A bar shorter than this would crowd its labels.
constexpr qreal kBarLeast = ReportPaper::mm(45);
constexpr qreal kLegendHeight = ReportPaper::mm(7);
constexpr qreal kArm = ReportPaper::mm(2.8);
constexpr qreal kArmGap = ReportPaper::mm(0.9);
constexpr qreal kMarkSize = ReportPaper::mm(2.6);

// The picture's scale in device units a pixel.
qreal PixelSide(qreal width, qreal mostHeight, QSize size)
{
    return std::min((width - kBarGap - kBarWidth - kBarReach) / size.width(), mostHeight / size.height());
}

// Where the picture lies in the block's area: the picture and its bar
// side by side in the middle.
QRectF PictureArea(const QRectF &blockArea, qreal mostHeight, QSize size)
{
    const qreal side = PixelSide(blockArea.width(), mostHeight, size);
    const qreal width = side * size.width();
    const qreal group = width + kBarGap + kBarWidth + kBarReach;
    return QRectF(blockArea.left() + (blockArea.width() - group) / 2, blockArea.top(), width, side * size.height());
}

// Maps picture pixels to places on the page.
class PixelMap
{
public:
    PixelMap(const QRectF &area, QSize size) : m_area(area), m_side(area.width() / size.width()), m_size(size) {}

    // A place in pixel units, a pixel's top left corner at its coordinates.
    QPointF at(double x, double y) const { return QPointF(m_area.left() + x * m_side, m_area.top() + y * m_side); }
    QPointF centre(QPoint pixel) const { return edge(pixel.x() + 0.5, pixel.y() + 0.5); }
    // As at(), but kept a pixel beyond the picture at the most, so that what
    // lies far outside stays a short way off the page.
    QPointF edge(double x, double y) const
    {
        return at(std::clamp(x, -1.0, m_size.width() + 1.0), std::clamp(y, -1.0, m_size.height() + 1.0));
    }
    qreal side() const { return m_side; }
    bool inside(QPoint pixel) const { return QRect(QPoint(0, 0), m_size).contains(pixel); }

private:
    QRectF m_area;
    qreal m_side;
    QSize m_size;
};

// Dark under light, so that a mark shows on every colour of every palette.
void DrawOutlined(QPainter &painter, const QPainterPath &path)
{
    painter.strokePath(path, QPen(QColor(0, 0, 0), ReportPaper::mm(0.6), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.strokePath(path, QPen(QColor(255, 255, 255), ReportPaper::mm(0.28), Qt::SolidLine, Qt::FlatCap,
                                  Qt::MiterJoin));
}

// The font of the names on the picture.
QFont TagFont()
{
    return ReportPaper::font(6.5, true);
}

QSizeF TagSize(const QString &name)
{
    const QFontMetricsF metrics(TagFont(), &ReportPaper::metricsDevice());
    const qreal pad = ReportPaper::mm(0.6);
    return QSizeF(metrics.horizontalAdvance(name) + 2 * pad, metrics.height() + 2 * pad);
}

// Where a mark's name may go, the places in the order preferred; what of
// the mark no name may cover its drawing adds to a list of its own.
struct TagChoice
{
    QString name;
    QList<QRectF> places;
};

// A tag of `size` beside `point` on each of its four corners, `gap` away,
// the upper right first.
QList<QRectF> AroundPoint(QPointF point, QSizeF size, qreal gap)
{
    const qreal w = size.width(), h = size.height();
    return {QRectF(point.x() + gap, point.y() - gap - h, w, h), QRectF(point.x() - gap - w, point.y() - gap - h, w, h),
            QRectF(point.x() + gap, point.y() + gap, w, h), QRectF(point.x() - gap - w, point.y() + gap, w, h)};
}

// Each name on a white tag at the first of its places that covers no mark
// and no tag placed before it, moved into the picture where it would stick
// out; where every place covers something, at the one that covers least.
void DrawTags(QPainter &painter, const QRectF &picture, const QList<TagChoice> &choices, QList<QRectF> covered)
{
    const auto inside = [&](QRectF tag) {
        tag.moveLeft(std::clamp(tag.left(), picture.left(), std::max(picture.left(), picture.right() - tag.width())));
        tag.moveTop(std::clamp(tag.top(), picture.top(), std::max(picture.top(), picture.bottom() - tag.height())));
        return tag;
    };
    const auto overlap = [&](const QRectF &tag) {
        qreal area = 0;
        for (const QRectF &other : covered) {
            const QRectF common = tag.intersected(other);
            area += common.width() * common.height();
        }
        return area;
    };
    painter.setFont(TagFont());
    painter.setPen(QPen(QColor(0, 0, 0), ReportPaper::mm(0.15)));
    painter.setBrush(QColor(255, 255, 255));
    for (const TagChoice &choice : choices) {
        QRectF best;
        qreal least = -1;
        for (const QRectF &place : choice.places) {
            const QRectF tag = inside(place);
            const qreal area = overlap(tag);
            if (least < 0 || area < least) {
                best = tag;
                least = area;
            }
            if (area == 0)
                break;
        }
        covered << best;
        painter.drawRect(best);
        painter.drawText(best, int(Qt::AlignCenter), choice.name);
    }
}

// A square of half side `reach` round a point.
QRectF Around(QPointF centre, qreal reach)
{
    return QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach);
}

TagChoice DrawSpot(QPainter &painter, const PixelMap &map, const QRectF &picture, const Measurement &spot,
                   QList<QRectF> &covered)
{
    QPainterPath path;
    const QPointF centre = map.centre(spot.at);
    if (map.inside(spot.at)) {
        for (const QPointF direction : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
            path.moveTo(centre + direction * kArmGap);
            path.lineTo(centre + direction * kArm);
        }
        covered << Around(centre, kArm);
    }
    const qreal radius = (spot.radius + 0.5) * map.side();
    // A disc far larger than the picture has no edge to show in it.
    if (spot.radius > 0 && radius < 4 * std::max(picture.width(), picture.height()))
        path.addEllipse(map.at(spot.at.x() + 0.5, spot.at.y() + 0.5), radius, radius);
    DrawOutlined(painter, path);
    const QSizeF size = TagSize(spot.name);
    return {spot.name, AroundPoint(centre, size, kArm * 0.8) + AroundPoint(centre, size, kArm * 2)};
}

TagChoice DrawBox(QPainter &painter, const PixelMap &map, const QRectF &picture, const Measurement &box,
                  QList<QRectF> &covered)
{
    const QPointF topLeft = map.edge(box.at.x(), box.at.y());
    const QPointF bottomRight = map.edge(double(box.at.x()) + box.size.width(), double(box.at.y()) + box.size.height());
    QPainterPath path;
    const QRectF outline(topLeft, bottomRight);
    path.addRect(outline);
    DrawOutlined(painter, path);
    // Its edges, as far as they show.
    const qreal edge = ReportPaper::mm(0.4);
    const QRectF shown = outline.intersected(picture);
    covered << QRectF(shown.left() - edge, shown.top() - edge, shown.width() + 2 * edge, 2 * edge)
            << QRectF(shown.left() - edge, shown.bottom() - edge, shown.width() + 2 * edge, 2 * edge)
            << QRectF(shown.left() - edge, shown.top() - edge, 2 * edge, shown.height() + 2 * edge)
            << QRectF(shown.right() - edge, shown.top() - edge, 2 * edge, shown.height() + 2 * edge);
    // Inside a corner, or outside above or below it.
    const QSizeF size = TagSize(box.name);
    const qreal gap = ReportPaper::mm(0.8);
    const qreal w = size.width(), h = size.height();
    return {box.name,
            {QRectF(shown.left() + gap, shown.top() + gap, w, h), QRectF(shown.right() - gap - w, shown.top() + gap, w, h),
             QRectF(shown.left() + gap, shown.bottom() - gap - h, w, h),
             QRectF(shown.right() - gap - w, shown.bottom() - gap - h, w, h),
             QRectF(shown.left(), shown.top() - gap - h, w, h), QRectF(shown.left(), shown.bottom() + gap, w, h)}};
}

TagChoice DrawLine(QPainter &painter, const PixelMap &map, const Measurement &line, const MeasurementResult &found,
                   QList<QRectF> &covered)
{
    // From the first pixel inside the picture to the last.
    const QPointF from = map.centre(found.profile.front().pixel);
    const QPointF to = map.centre(found.profile.back().pixel);
    QPainterPath path;
    path.moveTo(from);
    path.lineTo(to);
    const QPointF along = to - from;
    const qreal length = std::hypot(along.x(), along.y());
    const qreal bar = ReportPaper::mm(1.3);
    if (length > 0) {
        // Short bars across both ends.
        const QPointF across = QPointF(-along.y(), along.x()) / length * bar;
        for (const QPointF &end : {from, to}) {
            path.moveTo(end - across);
            path.lineTo(end + across);
        }
    }
    DrawOutlined(painter, path);
    covered << Around(from, bar) << Around(to, bar);
    const QSizeF size = TagSize(line.name);
    return {line.name, AroundPoint(from, size, bar) + AroundPoint(to, size, bar)
                           + AroundPoint((from + to) / 2, size, ReportPaper::mm(0.8))};
}

QPainterPath Triangle(QPointF centre, bool pointingUp)
{
    const qreal h = kMarkSize * std::sqrt(3.0) / 2;
    const qreal tip = pointingUp ? -1 : 1;
    QPainterPath path;
    path.moveTo(centre + QPointF(0, tip * h * 2 / 3));
    path.lineTo(centre + QPointF(kMarkSize / 2, -tip * h / 3));
    path.lineTo(centre + QPointF(-kMarkSize / 2, -tip * h / 3));
    path.closeSubpath();
    return path;
}

void DrawExtremeMark(QPainter &painter, QPointF centre, bool hottest)
{
    painter.setPen(QPen(QColor(255, 255, 255), ReportPaper::mm(0.3)));
    painter.setBrush(hottest ? ReportPaper::hot() : ReportPaper::cold());
    painter.drawPath(Triangle(centre, hottest));
}

void DrawLegend(QPainter &painter, const QRectF &line, const PictureFindings &picture, const TemperatureScale &scale)
{
    const TemperatureStatistics &s = picture.whole;
    painter.setFont(ReportPaper::font(7.5));
    const QFontMetricsF metrics(painter.font(), painter.device());
    qreal left = line.left() + kMarkSize / 2;
    const qreal middle = line.center().y();
    const auto entry = [&](bool hottest, const QString &text) {
        DrawExtremeMark(painter, QPointF(left, middle), hottest);
        painter.setPen(ReportPaper::ink());
        painter.drawText(QPointF(left + kMarkSize, middle + metrics.capHeight() / 2), text);
        left += kMarkSize + metrics.horizontalAdvance(text) + ReportPaper::mm(8);
    };
    entry(true, QStringLiteral("Höchstwert %1 bei (%2, %3)")
                    .arg(TemperatureLabel(s.highest, scale))
                    .arg(s.hottest.x())
                    .arg(s.hottest.y()));
    entry(false, QStringLiteral("Tiefstwert %1 bei (%2, %3)")
                     .arg(TemperatureLabel(s.lowest, scale))
                     .arg(s.coldest.x())
                     .arg(s.coldest.y()));
}

} // namespace

qreal PictureBlockExtra()
{
    return kLegendHeight;
}

ReportBlock PictureBlock(const PictureFindings &picture, const QList<Measurement> &measurements, QImage falseColour,
                         const TemperatureScale &scale, const TemperatureRange &range, Palette palette,
                         qreal mostHeight)
{
    ReportBlock block;
    const qreal pictureHeight = PixelSide(ReportPaper::content().width(), mostHeight, picture.size) * picture.size.height();
    block.headHeight = std::max(pictureHeight, kBarLeast) + kLegendHeight;
    block.spaceAfter = ReportPaper::mm(4);
    block.draw = [=](QPainter &painter, const QRectF &area, int, int) {
        const QRectF place = PictureArea(area, mostHeight, picture.size);
        const QRectF bar(place.right() + kBarGap, place.top(), kBarWidth, std::max(place.height(), kBarLeast));
        painter.save();
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.drawImage(place, falseColour);
        painter.setPen(QPen(ReportPaper::ink(), ReportPaper::mm(0.15)));
        painter.setFont(ReportPaper::font(7));
        DrawColourBar(painter, bar, range, scale, palette);

        painter.setClipRect(place);
        painter.setRenderHint(QPainter::Antialiasing);
        const PixelMap map(place, picture.size);
        // The marks first, then their names where they cover none of them.
        QList<QRectF> covered;
        if (picture.whole.withTemperature > 0)
            covered << Around(map.centre(picture.whole.coldest), kMarkSize) << Around(map.centre(picture.whole.hottest), kMarkSize);
        QList<TagChoice> tags;
        for (qsizetype i = 0; i < measurements.size(); ++i) {
            const Measurement &m = measurements[i];
            const MeasurementResult &found = picture.measurements[i];
            // Deltas have no place; an isotherm's colours are the picture's own.
            if (m.kind == MeasurementKind::Delta || m.kind == MeasurementKind::Isotherm || found.coverage == Coverage::Outside)
                continue;
            if (m.kind == MeasurementKind::Spot)
                tags << DrawSpot(painter, map, place, m, covered);
            else if (m.kind == MeasurementKind::Box)
                tags << DrawBox(painter, map, place, m, covered);
            else
                tags << DrawLine(painter, map, m, found, covered);
        }
        DrawTags(painter, place, tags, covered);
        // The marks of the hottest and coldest pixel may reach past the
        // picture's edge, so that one in a corner shows whole.
        painter.setClipping(false);
        if (picture.whole.withTemperature > 0) {
            DrawExtremeMark(painter, map.centre(picture.whole.coldest), false);
            DrawExtremeMark(painter, map.centre(picture.whole.hottest), true);
        }
        painter.setPen(QPen(ReportPaper::ink(), ReportPaper::mm(0.15)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(place);
        if (picture.whole.withTemperature > 0)
            DrawLegend(painter, QRectF(place.left(), bar.bottom(), area.width(), kLegendHeight), picture, scale);
        painter.restore();
    };
    return block;
}
