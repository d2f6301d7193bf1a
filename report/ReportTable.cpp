#include "report/ReportTable.h"

#include "report/ReportPaper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <numeric>

namespace {

constexpr qreal kCellPadding = ReportPaper::mm(1.2);

// A row's colour mark: a square as high as a capital, before the text.
QRectF MarkSquare(const QRectF &cell, const QFontMetricsF &metrics)
{
    const qreal side = metrics.capHeight() * 1.4;
    return QRectF(cell.left(), cell.center().y() - side / 2, side, side);
}

void DrawCells(QPainter &painter, const QRectF &line, const QList<ReportTable::Column> &columns,
               const QStringList &cells, const QFont &font, int markColumn = -1, std::optional<QRgb> mark = {})
{
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const qreal total = std::accumulate(columns.begin(), columns.end(), qreal(0),
                                        [](qreal sum, const ReportTable::Column &c) { return sum + c.weight; });
    qreal left = line.left();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const qreal width = line.width() * columns[i].weight / total;
        QRectF cell = QRectF(left, line.top(), width, line.height()).adjusted(kCellPadding, 0, -kCellPadding, 0);
        if (i == markColumn && mark) {
            const QRectF square = MarkSquare(cell, metrics);
            painter.fillRect(square, QColor(*mark));
            cell.setLeft(square.right() + kCellPadding);
        }
        const QString text = metrics.elidedText(cells.value(i), Qt::ElideMiddle, cell.width());
        painter.drawText(cell, int(columns[i].alignment | Qt::AlignVCenter), text);
        left += width;
    }
}

// A section title above a block, as the tables have it.
qreal SectionTitleHeight()
{
    return ReportPaper::mm(6.5);
}

void DrawSectionTitle(QPainter &painter, const QRectF &area, const QString &title)
{
    painter.setFont(ReportPaper::font(9.5, true));
    painter.setPen(ReportPaper::accent());
    const QRectF line(area.left(), area.top(), area.width(), SectionTitleHeight() - ReportPaper::mm(1.5));
    painter.drawText(line, int(Qt::AlignLeft | Qt::AlignVCenter), title);
}

} // namespace

ReportBlock TableBlock(ReportTable table)
{
    const qreal headingHeight = ReportPaper::mm(5.5);
    ReportBlock block;
    block.headHeight = SectionTitleHeight() + headingHeight;
    block.rows = int(table.rows.size());
    block.rowHeight = ReportPaper::mm(4.6);
    block.spaceAfter = ReportPaper::mm(5);
    block.draw = [table = std::move(table), headingHeight, rowHeight = block.rowHeight](
                     QPainter &painter, const QRectF &area, int first, int end) {
        painter.save();
        DrawSectionTitle(painter, area, first == 0 ? table.title : table.title + QStringLiteral(" (Fortsetzung)"));
        QRectF line(area.left(), area.top() + SectionTitleHeight(), area.width(), headingHeight);
        painter.fillRect(line, ReportPaper::shade());
        painter.setPen(ReportPaper::ink());
        QStringList headings;
        for (const ReportTable::Column &column : table.columns)
            headings << column.heading;
        DrawCells(painter, line, table.columns, headings, ReportPaper::font(7, true));
        for (int r = first; r < end; ++r) {
            line = QRectF(area.left(), line.bottom(), area.width(), rowHeight);
            const ReportTable::Row &row = table.rows[r];
            if (row.emphasised)
                painter.fillRect(line, QColor(0xfd, 0xe3, 0xe0));
            else if ((r - first) % 2 == 1)
                painter.fillRect(line, ReportPaper::stripe());
            DrawCells(painter, line, table.columns, row.cells, ReportPaper::font(7, row.emphasised), row.markColumn >= 0 ? row.markColumn : table.markColumn, row.mark);
        }
        painter.setPen(QPen(ReportPaper::rule(), ReportPaper::mm(0.2)));
        painter.drawLine(QPointF(area.left(), line.bottom()), QPointF(area.right(), line.bottom()));
        painter.restore();
    };
    return block;
}
