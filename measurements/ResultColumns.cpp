/*
 * Writes one cell of a results table from a column, a subject and a style. ResultCell sends the
 * columns that can do without statistics to their own functions first, and only then asks for
 * statistics for the remaining figures. The style decides the number format, the unit and what an
 * absent figure looks like. ResultColumnOf holds the fixed description of each column, looked up
 * by the column's place in the enum.
 */
#include "measurements/ResultColumns.h"

#include "analysis/GermanLocale.h"
#include "analysis/TemperatureLabel.h"

#include <QLocale>

namespace {

const QString kNone = QStringLiteral("–");

// The report's note on a measurement that is not wholly there.
QString ReportNote(const ResultSubject &s)
{
    // Statistics may be null, as for a delta, so they are tested before being read.
    const bool anyTemperature = s.statistics && s.statistics->withTemperature > 0;
    if (!s.measurement)
        return anyTemperature ? QString() : QStringLiteral("ohne Temp.");
    // A delta has no pixels of its own; only its value tells whether it worked.
    if (s.measurement->kind == MeasurementKind::Delta)
        return s.found->value ? QString() : QStringLiteral("ohne Wert");
    // An isotherm that marks nothing is a regular result with a share of 0, so it needs no note.
    if (s.measurement->kind == MeasurementKind::Isotherm)
        return QString();
    switch (s.found->coverage) {
    case Coverage::Outside:
        // Comes before any word on temperatures: outside the picture there are no pixels that
        // could have one.
        return NamesOf(Coverage::Outside).german;
    case Coverage::Clipped:
        // When both apply, one short note names the clipping and the lack of temperatures
        // together.
        return anyTemperature ? NamesOf(Coverage::Clipped).german : QStringLiteral("beschn., o. T.");
    case Coverage::Inside:
        break;
    }
    return anyTemperature ? QString() : QStringLiteral("ohne Temp.");
}

QString CoverageCell(const ResultSubject &s, CellStyle style)
{
    if (style == CellStyle::Report)
        return ReportNote(s);
    // TakeMeasurements sets no coverage for a delta or an isotherm; the default "inside" would
    // claim something nobody checked.
    if (!s.measurement || s.measurement->kind == MeasurementKind::Delta || s.measurement->kind == MeasurementKind::Isotherm)
        return QString();
    return style == CellStyle::Data ? NamesOf(s.found->coverage).word : NamesOf(s.found->coverage).german;
}

// An isotherm's share in percent; the report's says so and names a share
// too small for its decimals as such rather than as none.
QString ShareCell(const ResultSubject &s, CellStyle style)
{
    if (!s.measurement || !s.found->share)
        return style == CellStyle::Report ? kNone : QString();
    const double share = *s.found->share;
    if (style == CellStyle::Data)
        return QLocale::c().toString(share, 'f', 4);
    if (style == CellStyle::Table)
        return GermanLocale().toString(share, 'f', 4);
    // Below 0.005 two decimals would round to "0,00 %". So 0.004 becomes "< 0,01 %", 0.006 becomes
    // "0,01 %", and a true 0 stays "0,00 %".
    if (share > 0 && share < 0.005)
        return QStringLiteral("< 0,01 %");
    return GermanLocale().toString(share, 'f', 2) + QStringLiteral(" %");
}

QString ValueCell(const ResultSubject &s, const TemperatureScale &scale, CellStyle style)
{
    // The report's value of an isotherm is its share.
    if (s.measurement && s.measurement->kind == MeasurementKind::Isotherm && style == CellStyle::Report)
        return ShareCell(s, style);
    if (!s.measurement || !s.found->value)
        return style == CellStyle::Report ? kNone : QString();
    const MeasurementKind kind = s.measurement->kind;
    const double value = *s.found->value;
    // A delta is labelled as a difference, not as a temperature reading.
    if (style == CellStyle::Report)
        return kind == MeasurementKind::Delta ? DifferenceLabel(value, scale) : TemperatureLabel(value, scale);
    // A spot's and a delta's value is a mean: two decimals more than the table's.
    const bool aMean = kind == MeasurementKind::Spot || kind == MeasurementKind::Delta;
    // The conditional yields a temporary, which the const reference keeps alive to the end of the
    // function.
    const QLocale &locale = style == CellStyle::Data ? QLocale::c() : GermanLocale();
    // With one decimal in the scale a spot is written with three and a box with one.
    return locale.toString(value, 'f', scale.decimals() + (aMean ? 2 : 0));
}

QString PixelsCell(const TemperatureStatistics &s, CellStyle style)
{
    if (style != CellStyle::Report)
        return QString::number(s.pixels);
    // The report puts the pixels with a temperature before all pixels, "812 / 1500", and a single
    // number when both are equal. No pixels at all give "0", not "0 / 0".
    if (s.withTemperature == 0)
        return s.pixels == 0 ? QStringLiteral("0") : QStringLiteral("0 / %1").arg(s.pixels);
    return s.withTemperature == s.pixels ? QString::number(s.pixels)
                                         : QStringLiteral("%1 / %2").arg(s.withTemperature).arg(s.pixels);
}

// The figures of the pixels with a temperature.
QString FigureCell(ResultColumnId id, const TemperatureStatistics &s, const TemperatureScale &scale, CellStyle style)
{
    // Guards everything below: without temperatures the extremes and their positions describe no
    // pixel.
    if (s.withTemperature == 0)
        return style == CellStyle::Report ? kNone : QString();
    const auto place = [](QPoint p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()); };
    switch (id) {
    case ResultColumnId::HottestX:
        return QString::number(s.hottest.x());
    case ResultColumnId::HottestY:
        return QString::number(s.hottest.y());
    case ResultColumnId::ColdestX:
        return QString::number(s.coldest.x());
    case ResultColumnId::ColdestY:
        return QString::number(s.coldest.y());
    case ResultColumnId::Hottest:
        return place(s.hottest);
    case ResultColumnId::Coldest:
        return place(s.coldest);
    default:
        break;
    }
    // The last branch catches whatever id is left, which is the deviation as long as ResultCell
    // handles the others. A new column needs its own case before this, or it would print the
    // deviation.
    const double value = id == ResultColumnId::Lowest    ? s.lowest
                         : id == ResultColumnId::Highest ? s.highest
                         : id == ResultColumnId::Mean    ? s.mean
                         : id == ResultColumnId::Median  ? s.median
                                                         : s.standardDeviation;
    // The deviation is a spread between temperatures, so it takes the label of a difference.
    if (style == CellStyle::Report)
        return id == ResultColumnId::Deviation ? DifferenceLabel(value, scale) : TemperatureLabel(value, scale);
    // Means, medians and deviations carry two decimals more than the table.
    const bool extra = id == ResultColumnId::Mean || id == ResultColumnId::Median || id == ResultColumnId::Deviation;
    const QLocale &locale = style == CellStyle::Data ? QLocale::c() : GermanLocale();
    return locale.toString(value, 'f', scale.decimals() + (extra ? 2 : 0));
}

// ΔT, written as a delta's value is, and its class.
QString FindingCell(ResultColumnId id, const ResultSubject &s, const TemperatureScale &scale, CellStyle style)
{
    const std::optional<Finding> finding = s.found ? s.found->finding : std::nullopt;
    // Empty even in the report: nothing was classed here. A dash further down means something
    // else, an excess without a class.
    if (!s.measurement || !finding)
        return QString();
    if (id == ResultColumnId::Excess) {
        if (style == CellStyle::Report)
            return DifferenceLabel(finding->excess, scale);
        const QLocale &locale = style == CellStyle::Data ? QLocale::c() : GermanLocale();
        return locale.toString(finding->excess, 'f', scale.decimals() + 2);
    }
    // An excess of 0.5 under the default classes ends here: its ΔT is shown, but it has neither
    // class nor action.
    if (!finding->severity || !s.scheme)
        return style == CellStyle::Report ? kNone : QString();
    // The index is only valid in the scheme that ClassifyResults was given, so the subject must
    // point to that same scheme.
    const SeverityClass &severity = s.scheme->classes[*finding->severity];
    return id == ResultColumnId::Class ? severity.name : severity.action;
}

} // namespace

const ResultColumn &ResultColumnOf(ResultColumnId id)
{
    const Qt::Alignment left = Qt::AlignLeft;
    // The rows must stand in the order of ResultColumnId, and a new id needs its row at the same
    // place. Rows that stop early take the defaults: right-aligned, a number, no unit. Being
    // static, the table is built once and the returned references stay valid.
    static const ResultColumn columns[] = {
        {QStringLiteral("measurement"), QStringLiteral("Messung"), QStringLiteral("Messung"), left, true},
        {QStringLiteral("kind"), QStringLiteral("Art"), QStringLiteral("Art"), left, true},
        {QStringLiteral("place"), QStringLiteral("Lage"), QStringLiteral("Lage"), left, true},
        {QStringLiteral("value"), QStringLiteral("Wert"), QStringLiteral("Wert"), Qt::AlignRight, false, ColumnUnit::Temperature},
        {QStringLiteral("coverage"), QStringLiteral("Hinweis"), QStringLiteral("Hinweis"), left, true},
        {QStringLiteral("pixels"), QStringLiteral("Pixel"), QStringLiteral("Pixel")},
        {QStringLiteral("pixels_with_temperature"), QStringLiteral("mit Temp."), QStringLiteral("mit Temp.")},
        {QStringLiteral("lowest"), QStringLiteral("Minimum"), QStringLiteral("Min."), Qt::AlignRight, false, ColumnUnit::Temperature},
        {QStringLiteral("highest"), QStringLiteral("Maximum"), QStringLiteral("Max."), Qt::AlignRight, false, ColumnUnit::Temperature},
        {QStringLiteral("mean"), QStringLiteral("Mittelwert"), QStringLiteral("Mittel"), Qt::AlignRight, false, ColumnUnit::Temperature},
        {QStringLiteral("median"), QStringLiteral("Median"), QStringLiteral("Median"), Qt::AlignRight, false, ColumnUnit::Temperature},
        {QStringLiteral("standard_deviation"), QStringLiteral("Std.-Abw."), QStringLiteral("Std.-Abw."), Qt::AlignRight,
         false, ColumnUnit::Temperature},
        {QStringLiteral("hottest_x"), QStringLiteral("heißester x"), QStringLiteral("heiß. x")},
        {QStringLiteral("hottest_y"), QStringLiteral("heißester y"), QStringLiteral("heiß. y")},
        {QStringLiteral("coldest_x"), QStringLiteral("kältester x"), QStringLiteral("kält. x")},
        {QStringLiteral("coldest_y"), QStringLiteral("kältester y"), QStringLiteral("kält. y")},
        {QStringLiteral("hottest"), QStringLiteral("heißester"), QStringLiteral("heißester")},
        {QStringLiteral("coldest"), QStringLiteral("kältester"), QStringLiteral("kältester")},
        {QStringLiteral("delta_t"), QStringLiteral("ΔT"), QStringLiteral("ΔT"), Qt::AlignRight, false, ColumnUnit::Difference},
        {QStringLiteral("class"), QStringLiteral("Klasse"), QStringLiteral("Kl."), left, true},
        {QStringLiteral("action"), QStringLiteral("Maßnahme"), QStringLiteral("Maßnahme"), left, true},
        {QStringLiteral("share"), QStringLiteral("Anteil"), QStringLiteral("Anteil"), Qt::AlignRight, false, ColumnUnit::Percent},
    };
    // Value, for example, is 3 and picks the fourth row. The index is not checked.
    return columns[size_t(id)];
}

QString ResultCell(ResultColumnId id, const ResultSubject &s, const TemperatureScale &scale, CellStyle style)
{
    const bool report = style == CellStyle::Report;
    // These columns are settled before statistics are asked for, because a delta has a value and a
    // finding but no statistics.
    switch (id) {
    case ResultColumnId::Name:
        return s.measurement ? s.measurement->name : report ? QStringLiteral("Gesamtbild") : QString();
    case ResultColumnId::Kind:
        if (!s.measurement)
            return report ? QStringLiteral("Bild") : QString();
        return style == CellStyle::Data ? NamesOf(s.measurement->kind).word : NamesOf(s.measurement->kind).german;
    case ResultColumnId::Place:
        // A whole picture has no place, so its size stands there in every style.
        return s.measurement ? PlaceText(*s.measurement)
                             : QStringLiteral("%1 × %2").arg(s.pictureSize.width()).arg(s.pictureSize.height());
    case ResultColumnId::Value:
        return ValueCell(s, scale, style);
    case ResultColumnId::Coverage:
        return CoverageCell(s, style);
    case ResultColumnId::Share:
        return ShareCell(s, style);
    case ResultColumnId::Excess:
    case ResultColumnId::Class:
    case ResultColumnId::Action:
        return FindingCell(id, s, scale, style);
    default:
        break;
    }
    if (!s.statistics)
        return report ? kNone : QString();
    // The two counts are handled apart from FigureCell, which blanks its cell when no pixel has a
    // temperature; here a 0 is worth showing.
    if (id == ResultColumnId::Pixels)
        return PixelsCell(*s.statistics, style);
    if (id == ResultColumnId::WithTemperature)
        return QString::number(s.statistics->withTemperature);
    return FigureCell(id, *s.statistics, scale, style);
}
