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

// A name on a white tag whose lower left corner lies at `anchor`, moved
// into the picture where it would stick out.
void DrawTag(QPainter &painter, const QRectF &picture, QPointF anchor, const QString &name)
{
    painter.setFont(ReportPaper::font(6.5, true));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal pad = ReportPaper::mm(0.6);
    QRectF tag(anchor.x(), anchor.y() - metrics.height() - 2 * pad, metrics.horizontalAdvance(name) + 2 * pad,
               metrics.height() + 2 * pad);
    tag.moveLeft(std::clamp(tag.left(), picture.left(), std::max(picture.left(), picture.right() - tag.width())));
    tag.moveTop(std::clamp(tag.top(), picture.top(), std::max(picture.top(), picture.bottom() - tag.height())));
    painter.setPen(QPen(QColor(0, 0, 0), ReportPaper::mm(0.15)));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(tag);
    painter.drawText(tag, int(Qt::AlignCenter), name);
}

void DrawSpot(QPainter &painter, const PixelMap &map, const QRectF &picture, const Measurement &spot)
{
    QPainterPath path;
    const QPointF centre = map.centre(spot.at);
    if (map.inside(spot.at)) {
        for (const QPointF direction : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
            path.moveTo(centre + direction * kArmGap);
            path.lineTo(centre + direction * kArm);
        }
    }
    const qreal radius = (spot.radius + 0.5) * map.side();
    // A disc far larger than the picture has no edge to show in it.
    if (spot.radius > 0 && radius < 4 * std::max(picture.width(), picture.height()))
        path.addEllipse(map.at(spot.at.x() + 0.5, spot.at.y() + 0.5), radius, radius);
    DrawOutlined(painter, path);
    DrawTag(painter, picture, centre + QPointF(kArm * 0.8, -kArm * 0.8), spot.name);
}

void DrawBox(QPainter &painter, const PixelMap &map, const QRectF &picture, const Measurement &box)
{
    const QPointF topLeft = map.edge(box.at.x(), box.at.y());
    const QPointF bottomRight = map.edge(double(box.at.x()) + box.size.width(), double(box.at.y()) + box.size.height());
    QPainterPath path;
    path.addRect(QRectF(topLeft, bottomRight));
    DrawOutlined(painter, path);
    const QPointF corner(std::max(topLeft.x(), picture.left()), std::max(topLeft.y(), picture.top()));
    DrawTag(painter, picture, corner + QPointF(ReportPaper::mm(0.8), ReportPaper::mm(4.2)), box.name);
}

void DrawLine(QPainter &painter, const PixelMap &map, const QRectF &picture, const Measurement &line,
              const MeasurementResult &found)
{
    // From the first pixel inside the picture to the last.
    const QPointF from = map.centre(found.profile.front().pixel);
    const QPointF to = map.centre(found.profile.back().pixel);
    QPainterPath path;
    path.moveTo(from);
    path.lineTo(to);
    const QPointF along = to - from;
    const qreal length = std::hypot(along.x(), along.y());
    if (length > 0) {
        // Short bars across both ends.
        const QPointF across = QPointF(-along.y(), along.x()) / length * ReportPaper::mm(1.3);
        for (const QPointF &end : {from, to}) {
            path.moveTo(end - across);
            path.lineTo(end + across);
        }
    }
    DrawOutlined(painter, path);
    DrawTag(painter, picture, from + QPointF(ReportPaper::mm(1), -ReportPaper::mm(1.5)), line.name);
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
        for (qsizetype i = 0; i < measurements.size(); ++i) {
            const Measurement &m = measurements[i];
            const MeasurementResult &found = picture.measurements[i];
            // Deltas have no place; an isotherm's colours are the picture's own.
            if (m.kind == MeasurementKind::Delta || m.kind == MeasurementKind::Isotherm || found.coverage == Coverage::Outside)
                continue;
            if (m.kind == MeasurementKind::Spot)
                DrawSpot(painter, map, place, m);
            else if (m.kind == MeasurementKind::Box)
                DrawBox(painter, map, place, m);
            else
                DrawLine(painter, map, place, m, found);
        }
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
