/*
 * Turns findings into plots and sets them in a grid. The plot functions take copies of what they
 * need and hand back a function that paints into whatever cell it is given later. When it runs, it
 * chooses ticks with NiceTicks, lets Axes draw the frame and labels, and then places its bars or
 * curves through Axes::at, so data and labels share one mapping. PlotGridBlock wraps the plots in
 * a block whose draw paints just the rows asked for.
 */
#include "report/ReportPlots.h"

#include "analysis/GermanLocale.h"
#include "report/ReportPaper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kHistogramBins = 40;
constexpr qreal kCellGap = ReportPaper::mm(8);

// Ticks on an axis at a round step, 1, 2 or 5 times a power of ten, from
// the first multiple of the step at or below `low` to the first at or
// above `high`: about `count` intervals.
struct AxisTicks
{
    double first = 0;
    double step = 1;
    int intervals = 1;
    int decimals = 0;   // as many as the step needs

    double last() const { return first + step * intervals; }
};

// Takes the smallest of 1, 2, 5 or 10 times a power of ten that is no less than the rough step, so
// there may be fewer intervals than `count`. For 21.3 to 38.9 and 5 the rough step is 3.52, the
// step 5, and the axis runs from 20 to 40 in 4 intervals.
AxisTicks NiceTicks(double low, double high, int count)
{
    AxisTicks ticks;
    // Written as a negation so that NaN ends here too. The defaults then leave one interval of 1,
    // which keeps the span Axes::at divides by above zero: 21.4 to 21.4 gives 21 to 22.
    if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) {
        ticks.first = std::isfinite(low) ? std::floor(low) : 0;
        return ticks;
    }
    const double rough = (high - low) / std::max(count, 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * power;
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    ticks.step = step;
    // The small tolerance absorbs rounding: 0.3 / 0.1 comes out just below 3 and would otherwise
    // start the axis a whole step too low. The interval count must use the same tolerance, or the
    // last tick would miss `high`.
    ticks.first = std::floor(low / step + 1e-9) * step;
    ticks.intervals = std::max(1, int(std::ceil(high / step - 1e-9) - std::floor(low / step + 1e-9)));
    // A step of 0.5 has the logarithm -0.3, rounded down to -1, and so one decimal; steps of 1 and
    // more get none.
    ticks.decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    return ticks;
}

// A plot's frame with ticks, tick labels and axis titles; maps values
// into it.
class Axes
{
public:
    Axes(const QRectF &cell, const QString &title, AxisTicks x, AxisTicks y, QString xTitle, QString yTitle)
        : m_x(x), m_y(y), m_title(title), m_xTitle(std::move(xTitle)), m_yTitle(std::move(yTitle))
    {
        // The margins hold what draw() puts outside the frame: value labels and the turned title
        // at the left, the plot's title above, tick labels and axis title below. draw() reaches
        // back by these same lengths, so change them together.
        m_frame = cell.adjusted(ReportPaper::mm(14), ReportPaper::mm(7), -ReportPaper::mm(2), -ReportPaper::mm(10));
    }

    const QRectF &frame() const { return m_frame; }
    // Height is taken off the bottom edge because the painter's y grows downwards. Nothing is
    // clamped: a value beyond the ticks lands outside the frame, so callers choose ticks that
    // cover their data.
    QPointF at(double x, double y) const
    {
        return QPointF(m_frame.left() + m_frame.width() * (x - m_x.first) / (m_x.last() - m_x.first),
                       m_frame.bottom() - m_frame.height() * (y - m_y.first) / (m_y.last() - m_y.first));
    }

    void draw(QPainter &painter) const
    {
        painter.save();
        painter.setPen(ReportPaper::ink());
        painter.setFont(ReportPaper::font(8, true));
        painter.drawText(QRectF(m_frame.left() - ReportPaper::mm(14), m_frame.top() - ReportPaper::mm(7),
                                m_frame.width() + ReportPaper::mm(14), ReportPaper::mm(5)),
                         int(Qt::AlignLeft | Qt::AlignVCenter), m_title);
        const QFont font = ReportPaper::font(6.5);
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        const QLocale &german = GermanLocale();
        const qreal tick = ReportPaper::mm(1);
        painter.setPen(QPen(ReportPaper::rule(), ReportPaper::mm(0.1)));
        for (int i = 0; i <= m_y.intervals; ++i) {
            const qreal y = at(m_x.first, m_y.first + m_y.step * i).y();
            painter.drawLine(QPointF(m_frame.left(), y), QPointF(m_frame.right(), y));
        }
        painter.setPen(QPen(ReportPaper::ink(), ReportPaper::mm(0.15)));
        painter.drawRect(m_frame);
        for (int i = 0; i <= m_x.intervals; ++i) {
            const double value = m_x.first + m_x.step * i;
            const qreal x = at(value, m_y.first).x();
            painter.drawLine(QPointF(x, m_frame.bottom()), QPointF(x, m_frame.bottom() + tick));
            const QString label = german.toString(value, 'f', m_x.decimals);
            const qreal width = metrics.horizontalAdvance(label);
            painter.drawText(QPointF(x - width / 2, m_frame.bottom() + tick + metrics.ascent()), label);
        }
        for (int i = 0; i <= m_y.intervals; ++i) {
            const double value = m_y.first + m_y.step * i;
            const qreal y = at(m_x.first, value).y();
            painter.drawLine(QPointF(m_frame.left() - tick, y), QPointF(m_frame.left(), y));
            const QString label = german.toString(value, 'f', m_y.decimals);
            // Half a capital's height below the tick puts the digits' middle on it, as drawText
            // takes the baseline.
            painter.drawText(QPointF(m_frame.left() - tick * 1.5 - metrics.horizontalAdvance(label),
                                     y + metrics.capHeight() / 2),
                             label);
        }
        painter.drawText(QRectF(m_frame.left(), m_frame.bottom() + tick + metrics.height(), m_frame.width(),
                                metrics.height() * 1.3),
                         int(Qt::AlignHCenter | Qt::AlignVCenter), m_xTitle);
        // After the turn the painter's x runs up the page from the frame's lower left corner, so
        // the rectangle's width is the frame's height. The restore below also undoes this
        // transform.
        painter.translate(m_frame.left() - ReportPaper::mm(12.5), m_frame.bottom());
        painter.rotate(-90);
        painter.drawText(QRectF(0, 0, m_frame.height(), metrics.height() * 1.3), int(Qt::AlignHCenter | Qt::AlignVCenter),
                         m_yTitle);
        painter.restore();
    }

private:
    AxisTicks m_x;
    AxisTicks m_y;
    QString m_title;
    QString m_xTitle;
    QString m_yTitle;
    QRectF m_frame;
};

QString TemperatureTitle(const TemperatureScale &scale)
{
    return scale.unit().isEmpty() ? QStringLiteral("Temperatur")
                                  : QStringLiteral("Temperatur [%1]").arg(scale.unit());
}

// Ticks whose labels carry the table's decimals at least.
AxisTicks TemperatureTicks(double low, double high, const TemperatureScale &scale)
{
    // Room on both sides keeps a flat curve off the frame: a constant 21 gets an axis from 20 to
    // 22, where NiceTicks alone would start at 21.
    if (!(high > low)) {
        low -= 1;
        high += 1;
    }
    AxisTicks ticks = NiceTicks(low, high, 5);
    ticks.decimals = std::max(ticks.decimals, scale.decimals());
    return ticks;
}

void DrawNote(QPainter &painter, const QRectF &frame, const QString &note)
{
    painter.save();
    painter.setPen(ReportPaper::muted());
    painter.setFont(ReportPaper::font(7));
    painter.drawText(frame, int(Qt::AlignCenter), note);
    painter.restore();
}

} // namespace

// The pixels are counted once, here, by temperature key; the returned function only draws the
// finished bins.
Plot HistogramPlot(const PictureFindings &picture, const TemperatureScale &scale, const TemperatureRange &range,
                   Palette palette)
{
    TemperatureRange bins = range;
    // A range without width gets one of 1 round its value, 30 becoming 29.5 to 30.5, so that the
    // bins have a width.
    if (!(bins.highest > bins.lowest)) {
        bins.lowest -= 0.5;
        bins.highest += 0.5;
    }
    std::array<int64_t, kHistogramBins> counts{};
    for (int key = 0; key < kKeyCount; ++key) {
        if (picture.keyCounts[size_t(key)] == 0 || !scale.has(key))
            continue;
        // A position of 0.5 falls in bin 20. The range's top end gives 40 and is held in bin 39;
        // readings beyond either end count in the outermost bins instead of being dropped.
        const int bin = std::clamp(int(std::floor(bins.position(scale.reading(key).value) * kHistogramBins)), 0,
                                   kHistogramBins - 1);
        counts[size_t(bin)] += picture.keyCounts[size_t(key)];
    }
    // At least 1, so a picture without temperatures does not divide by zero.
    const double total = double(std::max<int64_t>(picture.whole.withTemperature, 1));
    const double fullest = double(*std::max_element(counts.begin(), counts.end())) / total * 100;
    return [=](QPainter &painter, const QRectF &cell) {
        AxisTicks x = NiceTicks(bins.lowest, bins.highest, 5);
        x.decimals = std::max(x.decimals, scale.decimals());
        // The floor of 1 percent gives an empty histogram a proper axis too, with ticks at 0, 0.5
        // and 1.
        const Axes axes(cell, QStringLiteral("Histogramm"), x, NiceTicks(0, std::max(fullest, 1.0), 4),
                        TemperatureTitle(scale), QStringLiteral("Anteil der Pixel [%]"));
        axes.draw(painter);
        painter.save();
        painter.setPen(Qt::NoPen);
        for (int bin = 0; bin < kHistogramBins; ++bin) {
            if (counts[size_t(bin)] == 0)
                continue;
            const double share = double(counts[size_t(bin)]) / total * 100;
            const QPointF topLeft = axes.at(bins.at(double(bin) / kHistogramBins), share);
            const QPointF bottomRight = axes.at(bins.at(double(bin + 1) / kHistogramBins), 0);
            const QRectF bar(topLeft, bottomRight);
            // The colour at the bin's middle, so that the bars match the picture's colours over
            // the same range.
            painter.setBrush(QColor(PaletteColour(palette, (bin + 0.5) / kHistogramBins)));
            painter.drawRect(bar);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(ReportPaper::ink(), ReportPaper::mm(0.08)));
            painter.drawRect(bar);
            painter.setPen(Qt::NoPen);
        }
        painter.restore();
    };
}

Plot ProfilePlot(const Measurement &line, const MeasurementResult &found, const TemperatureScale &scale)
{
    return [=](QPainter &painter, const QRectF &cell) {
        const QString title = QStringLiteral("Profil %1 (%2)").arg(line.name, PlaceText(line));
        double nearest = 0, farthest = 1;
        // These ends serve an empty profile. A profile of a single sample is likewise stretched to
        // one pixel's distance.
        if (!found.profile.empty()) {
            nearest = found.profile.front().distance;
            farthest = std::max(found.profile.back().distance, nearest + 1);
        }
        const TemperatureStatistics &s = found.statistics;
        const AxisTicks x = NiceTicks(nearest, farthest, 5);
        // Without temperatures the extremes are not used; a plain 0 to 1 axis frames the note
        // drawn instead of the curve.
        const AxisTicks y = s.withTemperature > 0 ? TemperatureTicks(s.lowest, s.highest, scale) : NiceTicks(0, 1, 1);
        const Axes axes(cell, title, x, y, QStringLiteral("Abstand vom Anfang [Pixel]"), TemperatureTitle(scale));
        axes.draw(painter);
        if (s.withTemperature == 0) {
            DrawNote(painter, axes.frame(),
                     found.coverage == Coverage::Outside ? QStringLiteral("außerhalb des Bildes")
                                                         : QStringLiteral("keine Temperaturen"));
            return;
        }
        QPainterPath path;
        bool drawing = false;
        for (const ProfileSample &sample : found.profile) {
            // A sample without temperature breaks the curve: the next valid one starts a new
            // stretch, so no line bridges the gap.
            if (std::isnan(sample.temperature)) {
                drawing = false;
                continue;
            }
            const QPointF point = axes.at(sample.distance, sample.temperature);
            if (drawing)
                path.lineTo(point);
            else
                path.moveTo(point);
            drawing = true;
        }
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ReportPaper::accent(), ReportPaper::mm(0.35), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
        // Drawn after the curve to lie on top of it, and only at the first sample on the hottest
        // pixel.
        for (const ProfileSample &sample : found.profile) {
            if (sample.pixel != s.hottest)
                continue;
            painter.setPen(Qt::NoPen);
            painter.setBrush(ReportPaper::hot());
            painter.drawEllipse(axes.at(sample.distance, sample.temperature), ReportPaper::mm(0.9), ReportPaper::mm(0.9));
            break;
        }
        painter.restore();
    };
}

Plot TrendPlot(const QList<TrendSeries> &series, const QString &timeTitle, const TemperatureScale &scale,
               std::optional<double> limit)
{
    return [=](QPainter &painter, const QRectF &cell) {
        double firstTime = 0, lastTime = 1;
        // The limit counts as a value, so its line stays inside the frame even when the
        // temperatures are far below it. Without one, the infinities give way to the first point.
        double low = limit.value_or(std::numeric_limits<double>::infinity());
        double high = limit.value_or(-std::numeric_limits<double>::infinity());
        bool any = false;
        for (const TrendSeries &s : series)
            for (const QList<QPointF> *points : {&s.highest, &s.mean})
                for (const QPointF &point : *points) {
                    // The first point replaces the starting 0 and 1, which would otherwise pull
                    // the time axis towards zero.
                    firstTime = any ? std::min(firstTime, point.x()) : point.x();
                    lastTime = any ? std::max(lastTime, point.x()) : point.x();
                    low = std::min(low, point.y());
                    high = std::max(high, point.y());
                    any = true;
                }
        // A single moment, say 12, gets an axis from 12 to 13.
        if (!(lastTime > firstTime))
            lastTime = firstTime + 1;
        // Still infinite means neither points nor a limit.
        if (!std::isfinite(low))
            low = 0, high = 1;
        const Axes axes(cell, QStringLiteral("Verlauf über die Bilder der Folge"), NiceTicks(firstTime, lastTime, 6),
                        TemperatureTicks(low, high, scale), timeTitle, TemperatureTitle(scale));
        axes.draw(painter);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        if (limit) {
            painter.setPen(QPen(ReportPaper::hot(), ReportPaper::mm(0.3), Qt::DashLine));
            const qreal y = axes.at(firstTime, *limit).y();
            painter.drawLine(QPointF(axes.frame().left(), y), QPointF(axes.frame().right(), y));
        }
        for (const TrendSeries &s : series) {
            for (const QList<QPointF> *points : {&s.highest, &s.mean}) {
                QPainterPath path;
                for (qsizetype i = 0; i < points->size(); ++i) {
                    const QPointF at = axes.at(points->at(i).x(), points->at(i).y());
                    if (i == 0)
                        path.moveTo(at);
                    else
                        path.lineTo(at);
                }
                // The dots of the list before left a brush set, which would fill the area under
                // this curve.
                painter.setBrush(Qt::NoBrush);
                // The list's address tells which it is: highest values solid, means dashed. Points
                // are joined in list order, so they must come sorted by time.
                painter.setPen(QPen(QColor(s.colour), ReportPaper::mm(0.35), points == &s.highest ? Qt::SolidLine : Qt::DashLine,
                                    Qt::RoundCap, Qt::RoundJoin));
                painter.drawPath(path);
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(s.colour));
                for (const QPointF &point : *points)
                    painter.drawEllipse(axes.at(point.x(), point.y()), ReportPaper::mm(0.6), ReportPaper::mm(0.6));
            }
        }
        painter.restore();
    };
}

// Up to two plots share two columns, so a single one takes half the width; more go in three.
ReportBlock PlotGridBlock(QList<Plot> plots)
{
    ReportBlock block;
    const int columns = plots.size() <= 2 ? 2 : 3;
    // Rounded up: 4 plots in 3 columns need 2 rows, no plots need none.
    block.rows = int((plots.size() + columns - 1) / columns);
    block.rowHeight = ReportPaper::mm(56);
    // `plots` is moved into the function, so its size has to be read before this. The row height
    // is copied because the function must not refer to the local block.
    block.draw = [plots = std::move(plots), columns, rowHeight = block.rowHeight](QPainter &painter, const QRectF &area,
                                                                                 int first, int end) {
        const qreal width = (area.width() - kCellGap * (columns - 1)) / columns;
        for (int row = first; row < end; ++row) {
            for (int column = 0; column < columns; ++column) {
                const qsizetype index = qsizetype(row) * columns + column;
                if (index >= plots.size())
                    break;
                // Rows are placed relative to `first`, so a part that begins with row 2 starts at
                // the top of its own area.
                const QRectF cell(area.left() + column * (width + kCellGap), area.top() + (row - first) * rowHeight,
                                  width, rowHeight - ReportPaper::mm(3));
                plots[index](painter, cell);
            }
        }
    };
    return block;
}
