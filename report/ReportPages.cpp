#include "report/ReportPages.h"

#include "analysis/GermanLocale.h"
#include "measurements/ResultColumns.h"
#include "report/ReportMeasurementTables.h"
#include "report/ReportPaper.h"
#include "report/ReportPicture.h"
#include "report/ReportPlots.h"
#include "report/ReportTable.h"
#include "analysis/TemperatureLabel.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace {

constexpr qreal kFactHeight = ReportPaper::mm(4.6);
constexpr qreal kLabelWidth = ReportPaper::mm(22);
// Of the measurements' values, the first table of the overview holds this
// many beside the pictures' own figures, each further one this many more.
constexpr int kValuesBesideFigures = 4;
constexpr int kValuesAlone = 7;
// The picture of a picture's page is at least this high, more where the
// page has room, up to the most.
constexpr qreal kLeastPictureHeight = ReportPaper::mm(70);
constexpr qreal kMostPictureHeight = ReportPaper::mm(115);
constexpr qreal kPictureSpace = ReportPaper::mm(5);

// The devices the report is measured on have the PDF's resolution.
const QPaintDevice &MetricsDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(ReportPaper::kDotsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

struct Fact
{
    QString label;
    QString value;
};

QString DateText(const QDateTime &time)
{
    return GermanLocale().toString(time, QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString ScaleText(const ReportContext &context)
{
    return QStringLiteral("%1 bis %2 (%3)")
        .arg(TemperatureLabel(context.range.lowest, context.scale), TemperatureLabel(context.range.highest, context.scale),
             NamesOf(context.palette).german);
}

// The inspection's date: as given, or the days the pictures were taken.
QString InspectionDate(const ReportContext &context, const QList<PictureFindings> &pictures)
{
    if (!context.particulars.date.isEmpty())
        return context.particulars.date;
    QDate first, last;
    for (const PictureFindings &picture : pictures) {
        const QDate day = picture.modified.date();
        if (!day.isValid())
            continue;
        first = first.isValid() ? std::min(first, day) : day;
        last = last.isValid() ? std::max(last, day) : day;
    }
    const QLocale &german = GermanLocale();
    const QString format = QStringLiteral("dd.MM.yyyy");
    if (!first.isValid())
        return QString();
    return first == last ? german.toString(first, format)
                         : QStringLiteral("%1 bis %2").arg(german.toString(first, format), german.toString(last, format));
}

qreal NoteHeight(const QString &note)
{
    if (note.isEmpty())
        return 0;
    const QFontMetricsF metrics(ReportPaper::font(8), &MetricsDevice());
    const qreal width = ReportPaper::content().width() - kLabelWidth;
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e9), int(Qt::TextWordWrap), note);
    // A line to spare: the PDF may break the words a little differently.
    return bounds.height() + metrics.height() + ReportPaper::mm(1);
}

// The facts two in a row, label and value, and the note below them across
// the whole width.
ReportBlock FactsBlock(QList<Fact> facts, QString note)
{
    facts.removeIf([](const Fact &fact) { return fact.value.isEmpty(); });
    ReportBlock block;
    const qreal noteHeight = NoteHeight(note);
    block.headHeight = kFactHeight * qreal((facts.size() + 1) / 2) + noteHeight;
    block.spaceAfter = ReportPaper::mm(5);
    block.draw = [facts, note](QPainter &painter, const QRectF &area, int, int) {
        painter.save();
        const qreal column = area.width() / 2;
        const auto drawFact = [&](const QRectF &line, const Fact &fact, int flags) {
            painter.setFont(ReportPaper::font(7.5, true));
            painter.setPen(ReportPaper::muted());
            painter.drawText(QRectF(line.left(), line.top(), kLabelWidth, line.height()), int(Qt::AlignLeft | Qt::AlignTop),
                             fact.label);
            painter.setFont(ReportPaper::font(8));
            painter.setPen(ReportPaper::ink());
            const QRectF value = line.adjusted(kLabelWidth, 0, 0, 0);
            const QFontMetricsF metrics(painter.font(), painter.device());
            painter.drawText(value, int(Qt::AlignLeft | Qt::AlignTop) | flags,
                             flags ? fact.value : metrics.elidedText(fact.value, Qt::ElideMiddle, value.width()));
        };
        for (qsizetype i = 0; i < facts.size(); ++i) {
            const QRectF line(area.left() + (i % 2) * column, area.top() + qreal(i / 2) * kFactHeight, column,
                              kFactHeight);
            drawFact(line, facts[i], 0);
        }
        if (!note.isEmpty()) {
            const qreal top = area.top() + kFactHeight * qreal((facts.size() + 1) / 2);
            drawFact(QRectF(area.left(), top, area.width(), area.bottom() - top), Fact{QStringLiteral("Bemerkung"), note},
                     int(Qt::TextWordWrap));
        }
        painter.setPen(QPen(ReportPaper::rule(), ReportPaper::mm(0.2)));
        painter.drawLine(QPointF(area.left(), area.bottom() + ReportPaper::mm(2)),
                         QPointF(area.right(), area.bottom() + ReportPaper::mm(2)));
        painter.restore();
    };
    return block;
}

// The thermographer's words on a picture, each labelled and wrapped
// across the width; none where the measurement file has none.
std::optional<ReportBlock> NotesBlock(const PictureNotes &notes)
{
    QList<Fact> parts{{QStringLiteral("Kommentar"), notes.comment},
                      {QStringLiteral("Befund"), notes.finding},
                      {QStringLiteral("Empfehlung"), notes.recommendation}};
    parts.removeIf([](const Fact &part) { return part.value.isEmpty(); });
    if (parts.isEmpty())
        return std::nullopt;
    ReportBlock block;
    QList<qreal> heights;
    for (const Fact &part : parts) {
        heights << std::max(NoteHeight(part.value), kFactHeight);
        block.headHeight += heights.last();
    }
    block.spaceAfter = ReportPaper::mm(5);
    block.draw = [parts, heights](QPainter &painter, const QRectF &area, int, int) {
        painter.save();
        qreal top = area.top();
        for (qsizetype i = 0; i < parts.size(); ++i) {
            painter.setFont(ReportPaper::font(7.5, true));
            painter.setPen(ReportPaper::muted());
            painter.drawText(QRectF(area.left(), top, kLabelWidth, heights[i]), int(Qt::AlignLeft | Qt::AlignTop),
                             parts[i].label);
            painter.setFont(ReportPaper::font(8));
            painter.setPen(ReportPaper::ink());
            painter.drawText(QRectF(area.left() + kLabelWidth, top, area.width() - kLabelWidth, heights[i]),
                             int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), parts[i].value);
            top += heights[i];
        }
        painter.restore();
    };
    return block;
}

// A line of text in the content's width.
ReportBlock TextBlock(QString text)
{
    ReportBlock block;
    block.headHeight = ReportPaper::mm(5);
    block.spaceAfter = ReportPaper::mm(3);
    block.draw = [text](QPainter &painter, const QRectF &area, int, int) {
        painter.save();
        painter.setFont(ReportPaper::font(8));
        painter.setPen(ReportPaper::ink());
        painter.drawText(area, int(Qt::AlignLeft | Qt::AlignVCenter), text);
        painter.restore();
    };
    return block;
}

QString FileName(const PictureFindings &picture)
{
    return QFileInfo(picture.file).fileName();
}

// The picture with the highest temperature of all; -1 when none has one.
qsizetype Hottest(const QList<PictureFindings> &pictures)
{
    qsizetype hottest = -1;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        if (pictures[i].whole.withTemperature == 0)
            continue;
        if (hottest < 0 || pictures[i].whole.highest > pictures[hottest].whole.highest)
            hottest = i;
    }
    return hottest;
}

} // namespace

QList<ReportBlock> OverviewBlocks(const ReportContext &context, const QList<PictureFindings> &pictures,
                                  const QList<int> &firstPages)
{
    QList<ReportBlock> blocks;
    blocks << FactsBlock({{QStringLiteral("Objekt"), context.particulars.site},
                          {QStringLiteral("Prüfer"), context.particulars.inspector},
                          {QStringLiteral("Datum"), InspectionDate(context, pictures)},
                          {QStringLiteral("Bilder"), QString::number(pictures.size())},
                          {QStringLiteral("Farbskala"), ScaleText(context)},
                          {QStringLiteral("Messungen"), QString::number(context.measurements.size())}},
                         context.particulars.note);
    const qsizetype hottest = Hottest(pictures);
    if (hottest >= 0) {
        const PictureFindings &hot = pictures[hottest];
        blocks << TextBlock(QStringLiteral("▲ Heißestes Bild: %1 (Nr. %2, Seite %3), Höchstwert %4 bei (%5, %6)")
                                .arg(FileName(hot))
                                .arg(hottest + 1)
                                .arg(firstPages.value(hottest))
                                .arg(TemperatureLabel(hot.whole.highest, context.scale))
                                .arg(hot.whole.hottest.x())
                                .arg(hot.whole.hottest.y()));
    }
    const auto right = Qt::AlignRight;
    const qsizetype count = context.measurements.size();
    for (qsizetype start = 0, tableIndex = 0; tableIndex == 0 || start < count; ++tableIndex) {
        const bool first = tableIndex == 0;
        const int values = first ? kValuesBesideFigures : kValuesAlone;
        const qsizetype end = std::min(count, start + values);
        ReportTable table;
        table.title = first ? QStringLiteral("Übersicht") : QStringLiteral("Übersicht der Messwerte");
        table.columns = {{QStringLiteral("Nr."), 9, right}, {QStringLiteral("Datei"), 40}};
        if (first)
            table.columns << ReportTable::Column{QStringLiteral("Seite"), 11, right}
                          << ReportTable::Column{ResultColumnOf(ResultColumnId::Highest).shortHeading, 17, right}
                          << ReportTable::Column{ResultColumnOf(ResultColumnId::Lowest).shortHeading, 17, right}
                          << ReportTable::Column{ResultColumnOf(ResultColumnId::Mean).shortHeading, 17, right};
        for (qsizetype m = start; m < end; ++m)
            table.columns << ReportTable::Column{context.measurements[m].name, 17, right};
        // Keeps the columns as wide as in a full table.
        for (qsizetype m = end - start; m < values; ++m)
            table.columns << ReportTable::Column{QString(), 17, right};
        for (qsizetype i = 0; i < pictures.size(); ++i) {
            const PictureFindings &picture = pictures[i];
            ReportTable::Row row;
            row.emphasised = i == hottest;
            row.cells << (i == hottest ? QStringLiteral("▲ %1").arg(i + 1) : QString::number(i + 1)) << FileName(picture);
            if (first) {
                ResultSubject whole;
                whole.statistics = &picture.whole;
                row.cells << QString::number(firstPages.value(i));
                for (ResultColumnId id : {ResultColumnId::Highest, ResultColumnId::Lowest, ResultColumnId::Mean})
                    row.cells << ResultCell(id, whole, context.scale, CellStyle::Report);
            }
            for (qsizetype m = start; m < end; ++m)
                row.cells << MeasurementValueText(context.measurements[m], picture.measurements[m], context.scale);
            table.rows << row;
        }
        blocks << TableBlock(table);
        start = end;
    }
    if (const std::optional<ReportTable> classes = ClassCountTable(context, pictures))
        blocks << TableBlock(*classes);
    if (context.trend)
        blocks << TrendBlocks(*context.trend, context.measurements, pictures, context.scale);
    return blocks;
}

QList<ReportBlock> PicturePageBlocks(const ReportContext &context, const PictureFindings &picture,
                                     const QImage &falseColour, bool withNote)
{
    const ReportBlock facts =
        FactsBlock({{QStringLiteral("Bild"), FileName(picture)},
                    {QStringLiteral("Objekt"), context.particulars.site},
                    {QStringLiteral("Größe"), QStringLiteral("%1 × %2 Pixel").arg(picture.size.width()).arg(picture.size.height())},
                    {QStringLiteral("Prüfer"), context.particulars.inspector},
                    {QStringLiteral("Aufnahme"),
                     context.particulars.date.isEmpty() ? DateText(picture.modified) : context.particulars.date},
                    {QStringLiteral("Farbskala"), ScaleText(context)}},
                   withNote ? context.particulars.note : QString());
    const ReportBlock table = TableBlock(MeasurementTable(context, picture));
    QList<Plot> plots{HistogramPlot(picture, context.scale, context.range, context.palette)};
    const QList<Measurement> &measurements = picture.taken.measurements;
    for (qsizetype i = 0; i < measurements.size(); ++i)
        if (measurements[i].kind == MeasurementKind::Line)
            plots << ProfilePlot(measurements[i], picture.measurements[i], context.scale);
    const ReportBlock plotGrid = PlotGridBlock(plots);

    // The findings and the thermographer's words follow the measurements.
    QList<ReportBlock> after;
    if (const std::optional<ReportTable> findings = FindingTable(context, picture))
        after << TableBlock(*findings);
    if (const std::optional<ReportBlock> notes = NotesBlock(picture.taken.notes))
        after << *notes;

    // The picture takes what the rest leaves of the page, within bounds.
    qreal rest = 0;
    for (const ReportBlock *block : {&facts, &table, &plotGrid})
        rest += block->height(block->rows) + block->spaceAfter;
    for (const ReportBlock &block : after)
        rest += block.height(block.rows) + block.spaceAfter;
    const qreal mostHeight = std::clamp(ReportPaper::content().height() - rest - PictureBlockExtra() - kPictureSpace,
                                        kLeastPictureHeight, kMostPictureHeight);
    return QList<ReportBlock>{facts,
                              PictureBlock(picture, picture.taken.measurements, falseColour, context.scale, context.range,
                                           context.palette, mostHeight),
                              table}
           + after + QList<ReportBlock>{plotGrid};
}
