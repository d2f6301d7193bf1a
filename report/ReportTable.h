#pragma once

#include "report/ReportFlow.h"

#include <QFont>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

// A table of a report: a title, a heading row and striped rows that go on
// to the next page when they do not fit. A cell's text is shown whole: in
// a smaller size where it is too wide, wrapped where even the least is.
struct ReportTable
{
    struct Column
    {
        QString heading;
        qreal weight = 1;   // its share of the width
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    struct Row
    {
        QStringList cells;
        bool emphasised = false;   // bold on a tinted ground
        std::optional<QRgb> mark;  // a square of this colour before the text of markColumn
        int markColumn = -1;       // where the mark stands when not in the table's markColumn
    };

    QString title;
    QList<Column> columns;
    QList<Row> rows;
    int markColumn = -1;
};

ReportBlock TableBlock(ReportTable table);

// The smallest type a table sets, still readable on paper.
constexpr qreal kLeastTablePoints = 5.5;

// A text set whole in a width: at the largest size from `points` down to
// `least` on one line; where none
// fits, wrapped at `least` between words, and within a word only where it
// alone is wider than the width.
struct FittedText
{
    QFont font;
    QStringList lines;
    qreal lineHeight = 0;
    qreal height() const { return lineHeight * qreal(lines.size()); }
};
FittedText FitText(const QString &text, qreal width, qreal points, bool bold, qreal least = kLeastTablePoints);

// Draws the lines one below the other from the top of `area`, each aligned
// horizontally as `alignment` says.
void DrawFitted(QPainter &painter, const QRectF &area, const FittedText &text, Qt::Alignment alignment);
