/*
 * Fits a table's texts to their columns up front and hands back a block that can paint a run of
 * its rows. TableBlock measures the heading and the rows with FitCells, which sends each cell
 * through FitText and, where even the smallest size is too wide, through Wrapped and BrokenWord.
 * The results set the row heights and are kept in the block's draw function, where DrawCells
 * paints them without fitting again. Fitting and drawing both work out column shares, padding and
 * the room for the colour mark, so a change to one needs the same change in the other.
 */
#include "report/ReportTable.h"

#include "report/ReportPaper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <numeric>

namespace {

constexpr qreal kCellPadding = ReportPaper::mm(1.2);
// Added once to the height of a row's tallest text; DrawCells centres the text, so half of it ends
// up above and half below.
constexpr qreal kLinePadding = ReportPaper::mm(1.4);
constexpr qreal kPointStep = 0.5;
constexpr qreal kTablePoints = 7;   // the type a cell has where its text fits

// Breaks a word that is wider than `width` alone into pieces that fit,
// after a "_", "-", "/" or "." of it where one lies in the piece.
QStringList BrokenWord(const QString &word, qreal width, const QFontMetricsF &metrics)
{
    QStringList pieces;
    QString piece;
    for (const QChar c : word) {
        // The test for an empty piece lets the first character in however wide it is, so a width
        // below one character still gives pieces, none of them empty.
        if (!piece.isEmpty() && metrics.horizontalAdvance(piece + c) > width) {
            // With room for ten equally wide characters, "IR_2024_0815.jpg" overflows at the "1":
            // the last mark in "IR_2024_08" is at 7, so "IR_2024_" is cut off and "08" begins the
            // next piece.
            const qsizetype mark = std::max({piece.lastIndexOf(u'_'), piece.lastIndexOf(u'-'), piece.lastIndexOf(u'/'),
                                             piece.lastIndexOf(u'.')});
            // A mark at position 0 does not count, as cutting after it would leave it alone in a
            // piece.
            const qsizetype cut = mark > 0 ? mark + 1 : piece.size();
            pieces << piece.left(cut);
            piece = piece.mid(cut);
        }
        piece += c;
    }
    if (!piece.isEmpty())
        pieces << piece;
    return pieces;
}

// The text's lines in `width`, broken between words.
QStringList Wrapped(const QString &text, qreal width, const QFontMetricsF &metrics)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line.clear();
        QStringList pieces = metrics.horizontalAdvance(word) <= width ? QStringList{word} : BrokenWord(word, width, metrics);
        // The last piece stays open as the current line so that the next words can join it, and
        // has to be taken off before the others are appended. Empty parts are skipped in the
        // split, so there is always a last piece.
        line = pieces.takeLast();
        lines << pieces;
    }
    // Text without any word gives one empty line, so it still has a line's height.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// A row's colour mark: a square as high as a capital, before the text.
qreal MarkSide(qreal points)
{
    return QFontMetricsF(ReportPaper::font(points, false), &ReportPaper::metricsDevice()).capHeight() * 1.4;
}

struct Cells
{
    QList<FittedText> texts;
    qreal height = 0;   // of the tallest
};

// `markColumn`: where a mark stands before the text, narrowing that cell;
// -1 for none.
Cells FitCells(const QList<ReportTable::Column> &columns, const QStringList &cells, qreal width, qreal points, bool bold,
               int markColumn = -1)
{
    // Weights count only in relation to their sum: of 30, 50 and 20 the second column gets half
    // the width, less the padding on both sides.
    const qreal total = std::accumulate(columns.begin(), columns.end(), qreal(0),
                                        [](qreal sum, const ReportTable::Column &c) { return sum + c.weight; });
    Cells fitted;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        qreal cell = width * columns[i].weight / total - 2 * kCellPadding;
        if (i == markColumn)
            cell -= MarkSide(points) + kCellPadding;
        // A row with fewer cells than columns gets empty texts for the rest, so there is one text
        // for each column, as DrawCells expects when it indexes them.
        fitted.texts << FitText(cells.value(i), cell, points, bold);
        fitted.height = std::max(fitted.height, fitted.texts.last().height());
    }
    return fitted;
}

// The line must be as wide as the width given to FitCells, or the texts no longer match their
// cells. A mark takes up room only where its column matches and a colour is given.
void DrawCells(QPainter &painter, const QRectF &line, const QList<ReportTable::Column> &columns, const Cells &cells,
               int markColumn = -1, std::optional<QRgb> mark = {})
{
    const qreal total = std::accumulate(columns.begin(), columns.end(), qreal(0),
                                        [](qreal sum, const ReportTable::Column &c) { return sum + c.weight; });
    qreal left = line.left();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const qreal width = line.width() * columns[i].weight / total;
        qreal cellLeft = left + kCellPadding;
        if (i == markColumn && mark) {
            // FitCells takes the side at its own `points`; the two agree because TableBlock passes
            // kTablePoints there.
            const qreal side = MarkSide(kTablePoints);
            painter.fillRect(QRectF(cellLeft, line.center().y() - side / 2, side, side), QColor(*mark));
            cellLeft += side + kCellPadding;
        }
        const FittedText &text = cells.texts[i];
        // Centred in the line as a whole.
        const qreal top = line.top() + (line.height() - text.height()) / 2;
        DrawFitted(painter, QRectF(cellLeft, top, left + width - kCellPadding - cellLeft, text.height()), text,
                   columns[i].alignment);
        left += width;
    }
}

// A section title above a block, as the tables have it.
qreal SectionTitleHeight()
{
    return ReportPaper::mm(6.5);
}

// Where a row's mark stands: in its own column where it names one.
int MarkColumn(const ReportTable &table, const ReportTable::Row &row)
{
    return row.markColumn >= 0 ? row.markColumn : table.markColumn;
}

void DrawSectionTitle(QPainter &painter, const QRectF &area, const QString &title)
{
    painter.setFont(ReportPaper::font(9.5, true));
    painter.setPen(ReportPaper::accent());
    const QRectF line(area.left(), area.top(), area.width(), SectionTitleHeight() - ReportPaper::mm(1.5));
    painter.drawText(line, int(Qt::AlignLeft | Qt::AlignVCenter), title);
}

} // namespace

FittedText FitText(const QString &text, qreal width, qreal points, bool bold, qreal least)
{
    FittedText fitted;
    // From 7 points down to 5.5 this tries 7, 6.5, 6 and 5.5; the tolerance keeps a rounding error
    // from dropping the last size. `points` must not be below `least`, since font and line height
    // are set only inside the loop.
    for (qreal size = points; size >= least - 1e-9; size -= kPointStep) {
        fitted.font = ReportPaper::font(size, bold);
        const QFontMetricsF metrics(fitted.font, &ReportPaper::metricsDevice());
        fitted.lineHeight = metrics.height();
        if (metrics.horizontalAdvance(text) <= width) {
            fitted.lines = QStringList{text};
            return fitted;
        }
    }
    // The font is still the last size tried, so the wrapping matches the line height already
    // stored.
    fitted.lines = Wrapped(text, width, QFontMetricsF(fitted.font, &ReportPaper::metricsDevice()));
    return fitted;
}

void DrawFitted(QPainter &painter, const QRectF &area, const FittedText &text, Qt::Alignment alignment)
{
    painter.setFont(text.font);
    // Not clipped: the width was measured on another device, and the PDF's
    // may differ by a hair.
    const int flags = int((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextDontClip);
    for (qsizetype i = 0; i < text.lines.size(); ++i)
        painter.drawText(QRectF(area.left(), area.top() + text.lineHeight * qreal(i), area.width(), text.lineHeight),
                         flags, text.lines[i]);
}

ReportBlock TableBlock(ReportTable table)
{
    const qreal width = ReportPaper::content().width();
    QStringList headings;
    for (const ReportTable::Column &column : table.columns)
        headings << column.heading;
    const Cells heading = FitCells(table.columns, headings, width, kTablePoints, true);
    // Each row as high as its tallest cell, at least one line.
    QList<Cells> rows;
    QList<qreal> heights;
    for (const ReportTable::Row &row : table.rows) {
        // A row without a colour passes -1 and keeps the full width of its cells.
        rows << FitCells(table.columns, row.cells, width, kTablePoints, row.emphasised, row.mark ? MarkColumn(table, row) : -1);
        heights << std::max(ReportPaper::mm(4.6), rows.last().height + kLinePadding);
    }
    const qreal headingHeight = std::max(ReportPaper::mm(5.5), heading.height + kLinePadding);
    ReportBlock block;
    block.headHeight = SectionTitleHeight() + headingHeight;
    // The rows have to be counted before the table is moved into the draw function below.
    block.rows = int(table.rows.size());
    block.rowHeight = ReportPaper::mm(4.6);
    block.rowHeights = heights;
    block.spaceAfter = ReportPaper::mm(5);
    // Everything is captured by value because the drawing happens after this function has
    // returned. Each call paints the rows from `first` up to, but not including, `end`, under a
    // title and heading of its own.
    block.draw = [table = std::move(table), heading, rows, heights, headingHeight](QPainter &painter, const QRectF &area,
                                                                                  int first, int end) {
        painter.save();
        DrawSectionTitle(painter, area, first == 0 ? table.title : table.title + QStringLiteral(" (Fortsetzung)"));
        QRectF line(area.left(), area.top() + SectionTitleHeight(), area.width(), headingHeight);
        painter.fillRect(line, ReportPaper::shade());
        painter.setPen(ReportPaper::ink());
        DrawCells(painter, line, table.columns, heading);
        for (int r = first; r < end; ++r) {
            line = QRectF(area.left(), line.bottom(), area.width(), heights[r]);
            const ReportTable::Row &row = table.rows[r];
            // The tint takes the place of a stripe. Stripes are counted from `first`, so the row
            // right below the shaded heading is never striped, whichever row a run starts with.
            if (row.emphasised)
                painter.fillRect(line, QColor(0xfd, 0xe3, 0xe0));
            else if ((r - first) % 2 == 1)
                painter.fillRect(line, ReportPaper::stripe());
            DrawCells(painter, line, table.columns, rows[r], MarkColumn(table, row), row.mark);
        }
        // By now `line` is the last row painted, or the heading where there was none, so the
        // closing rule lies below either.
        painter.setPen(QPen(ReportPaper::rule(), ReportPaper::mm(0.2)));
        painter.drawLine(QPointF(area.left(), line.bottom()), QPointF(area.right(), line.bottom()));
        painter.restore();
    };
    return block;
}
