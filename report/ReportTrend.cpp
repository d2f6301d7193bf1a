/*
 * Recognises pictures as frames of one sequence and builds the blocks that show their temperatures
 * over it. SequenceOf reads the sidecars and sorts the frames, keeping each picture's index so
 * that its findings can still be looked up. TrendBlocks joins the times from TimesOf with the
 * statistics from FiguresOf into a plot and a legend, and adds a table where there is a limit.
 * These lists are matched by index alone: times and figures follow the order of the frames, while
 * colours and table rows follow the order of the series.
 */
#include "report/ReportTrend.h"

#include "analysis/GermanLocale.h"
#include "analysis/TemperatureLabel.h"
#include "formats/CameraSidecar.h"
#include "report/ReportPaper.h"
#include "report/ReportPlots.h"
#include "report/ReportTable.h"

#include <QFileInfo>
#include <QPainter>
#include <QSet>
#include <algorithm>

namespace {

constexpr qreal kPlotHeight = ReportPaper::mm(105);
constexpr qreal kLegendLine = ReportPaper::mm(4.6);

// The colours repeat after eight series: index 8 gets the colour of index 0 again.
QRgb SeriesColour(qsizetype index)
{
    // No red: the limit's line is red.
    static const QRgb colours[] = {qRgb(0x1d, 0x23, 0x2b), qRgb(0x1f, 0x78, 0xc8), qRgb(0x2c, 0xa0, 0x2c),
                                   qRgb(0xff, 0x7f, 0x0e), qRgb(0x94, 0x67, 0xbd), qRgb(0x8c, 0x56, 0x4b),
                                   qRgb(0x17, 0xbe, 0xcf), qRgb(0xbc, 0xbd, 0x22)};
    return colours[size_t(index) % std::size(colours)];
}

// Where the frames lie on the time axis, and its title: the time since the
// first frame in seconds, minutes or hours, or the frame numbers where a
// frame has no time.
struct TimeAxis
{
    QList<double> at;
    QString title;
};

TimeAxis TimesOf(const QList<TrendFrame> &frames)
{
    TimeAxis axis;
    // A single frame without a time puts all of them on frame numbers, since times and numbers
    // cannot share an axis.
    const bool timed = std::all_of(frames.begin(), frames.end(), [](const TrendFrame &f) { return f.captured.isValid(); });
    if (!timed) {
        for (const TrendFrame &frame : frames)
            axis.at << frame.frame;
        axis.title = QStringLiteral("Bild der Folge");
        return axis;
    }
    // Needs at least one frame; SequenceOf gives two or more. The earliest time is searched for
    // because the frames are sorted by number, and one captured before the front frame would
    // otherwise get a negative time.
    QDateTime first = frames.front().captured;
    for (const TrendFrame &frame : frames)
        first = std::min(first, frame.captured);
    double span = 0;
    for (const TrendFrame &frame : frames)
        span = std::max(span, double(first.msecsTo(frame.captured)) / 1000);
    // More than five hours are counted in hours, more than five minutes in minutes. With a span of
    // 600 s, a frame at 90 s lies at 90 / 60 = 1.5 min; a span of exactly 300 s stays in seconds.
    const double unit = span > 5 * 3600 ? 3600 : span > 300 ? 60 : 1;
    for (const TrendFrame &frame : frames)
        axis.at << double(first.msecsTo(frame.captured)) / 1000 / unit;
    axis.title = QStringLiteral("Zeit seit dem ersten Bild [%1]")
                     .arg(unit == 3600 ? QStringLiteral("h") : unit == 60 ? QStringLiteral("min") : QStringLiteral("s"));
    return axis;
}

// The figures of one series at each frame; none where they have no temperature.
struct SeriesFigures
{
    QString name;
    // Points into the caller's `pictures`, which must outlive it. TrendBlocks copies the numbers
    // out, so none of these pointers end up in a block.
    QList<const TemperatureStatistics *> at;
};

QList<SeriesFigures> FiguresOf(const ReportTrend &trend, const QList<Measurement> &measurements,
                               const QList<PictureFindings> &pictures)
{
    QList<SeriesFigures> series;
    SeriesFigures whole{QStringLiteral("Gesamtbild"), {}};
    for (const TrendFrame &frame : trend.frames)
        whole.at << &pictures[frame.picture].whole;
    series << whole;
    for (qsizetype m = 0; m < measurements.size(); ++m) {
        const MeasurementKind kind = measurements[m].kind;
        // Skipping a kind shifts the later series, so a series' index is not its measurement's.
        // The findings of each picture are looked up by `m` and must therefore be in the order of
        // `measurements`.
        if (kind == MeasurementKind::Delta || kind == MeasurementKind::Isotherm)
            continue;
        SeriesFigures figures{measurements[m].name, {}};
        for (const TrendFrame &frame : trend.frames)
            figures.at << &pictures[frame.picture].measurements[m].statistics;
        series << figures;
    }
    return series;
}

// The first line holds a colour square and a name for each series, the second explains the line
// styles. The series are copied into the draw function, which runs after the caller's list is
// gone.
ReportBlock LegendBlock(const QList<TrendSeries> &series, bool withLimit)
{
    ReportBlock block;
    block.headHeight = kLegendLine * 2;
    block.spaceAfter = ReportPaper::mm(4);
    const QString lines = withLimit ? QStringLiteral("durchgezogen: Höchstwert, gestrichelt: Mittelwert, rot gestrichelt: Grenze")
                                    : QStringLiteral("durchgezogen: Höchstwert, gestrichelt: Mittelwert");
    block.draw = [series, lines](QPainter &painter, const QRectF &area, int, int) {
        painter.save();
        painter.setFont(ReportPaper::font(7.5));
        const QFontMetricsF metrics(painter.font(), painter.device());
        qreal left = area.left();
        const qreal middle = area.top() + kLegendLine / 2;
        for (const TrendSeries &s : series) {
            const qreal side = metrics.capHeight() * 1.4;
            painter.fillRect(QRectF(left, middle - side / 2, side, side), QColor(s.colour));
            painter.setPen(ReportPaper::ink());
            // The point given is the text's baseline; half a capital's height below the middle, it
            // centres the capitals on the square.
            painter.drawText(QPointF(left + side * 1.6, middle + metrics.capHeight() / 2), s.name);
            left += side * 1.6 + metrics.horizontalAdvance(s.name) + ReportPaper::mm(6);
        }
        painter.setPen(ReportPaper::muted());
        painter.drawText(QRectF(area.left(), area.top() + kLegendLine, area.width(), kLegendLine),
                         int(Qt::AlignLeft | Qt::AlignVCenter), lines);
        painter.restore();
    };
    return block;
}

} // namespace

std::optional<ReportTrend> SequenceOf(const QStringList &pictures, std::optional<double> limit)
{
    if (pictures.size() < 2)
        return std::nullopt;
    ReportTrend trend;
    trend.limit = limit;
    QString source;
    QSet<int> seen;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const std::optional<CameraParticulars> camera = ReadCameraSidecar(pictures[i]);
        // The source is compared only from the second picture on, as there is none to compare with
        // before. Gaps in the frame numbers are accepted; a repeated number is not.
        if (!camera || camera->frames < 2 || (i > 0 && camera->source != source) || seen.contains(camera->frame))
            return std::nullopt;
        source = camera->source;
        seen.insert(camera->frame);
        trend.frames << TrendFrame{i, camera->frame, camera->captured};
    }
    // Pictures with the frames 7, 3 and 5 become 3, 5 and 7 with the picture indexes 1, 2 and 0.
    // As no number repeats, the order is unambiguous.
    std::sort(trend.frames.begin(), trend.frames.end(),
              [](const TrendFrame &a, const TrendFrame &b) { return a.frame < b.frame; });
    return trend;
}

QList<ReportBlock> TrendBlocks(const ReportTrend &trend, const QList<Measurement> &measurements,
                               const QList<PictureFindings> &pictures, const TemperatureScale &scale)
{
    const TimeAxis time = TimesOf(trend.frames);
    const QList<SeriesFigures> figures = FiguresOf(trend, measurements, pictures);
    QList<TrendSeries> series;
    for (qsizetype s = 0; s < figures.size(); ++s) {
        TrendSeries line{figures[s].name, SeriesColour(s), {}, {}};
        for (qsizetype f = 0; f < trend.frames.size(); ++f) {
            const TemperatureStatistics &at = *figures[s].at[f];
            // A frame without temperatures adds no point, so the point lists can be shorter than
            // the frames, and a point's place in them does not tell its frame. A series left
            // without points is still appended, which keeps series[s] and figures[s] the same
            // series.
            if (at.withTemperature == 0)
                continue;
            line.highest << QPointF(time.at[f], at.highest);
            line.mean << QPointF(time.at[f], at.mean);
        }
        series << line;
    }

    ReportBlock plot;
    plot.headHeight = kPlotHeight;
    plot.spaceAfter = ReportPaper::mm(2);
    plot.draw = [draw = TrendPlot(series, time.title, scale, trend.limit)](QPainter &painter, const QRectF &area, int,
                                                                           int) { draw(painter, area); };
    QList<ReportBlock> blocks{plot, LegendBlock(series, trend.limit.has_value())};
    if (!trend.limit)
        return blocks;

    // For each series the first frame above the limit.
    ReportTable table;
    table.title = QStringLiteral("Erstes Bild über %1").arg(TemperatureLabel(*trend.limit, scale));
    table.columns = {{QStringLiteral("Messung"), 30},
                     {QStringLiteral("Bild"), 16, Qt::AlignRight},
                     {QStringLiteral("Datei"), 50},
                     {QStringLiteral("Aufnahme"), 40},
                     {QStringLiteral("Höchstwert"), 24, Qt::AlignRight}};
    table.markColumn = 0;
    const QLocale &german = GermanLocale();
    for (qsizetype s = 0; s < figures.size(); ++s) {
        ReportTable::Row row;
        // The same colour as in the plot and the legend, so a row can be matched to its line.
        row.mark = series[s].colour;
        row.cells << figures[s].name;
        qsizetype f = 0;
        // Stops at the first frame in frame order that lies strictly above the limit: with a limit
        // of 60 and highest values of 58, 60 and 61.5 it is the third. Frames without temperatures
        // are passed over before their highest value is compared.
        while (f < trend.frames.size()
               && !(figures[s].at[f]->withTemperature > 0 && figures[s].at[f]->highest > *trend.limit))
            ++f;
        // Running off the end means that no frame exceeded the limit. Both branches add four cells
        // after the name, to fill the five columns.
        if (f == trend.frames.size()) {
            row.cells << QStringLiteral("–") << QStringLiteral("nicht überschritten") << QString() << QString();
        } else {
            const TrendFrame &frame = trend.frames[f];
            row.cells << QString::number(frame.frame) << QFileInfo(pictures[frame.picture].file).fileName()
                      << (frame.captured.isValid() ? german.toString(frame.captured, QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                                                   : QStringLiteral("–"))
                      << TemperatureLabel(figures[s].at[f]->highest, scale);
        }
        table.rows << row;
    }
    blocks << TableBlock(table);
    return blocks;
}
