#pragma once

#include "report/ReportFlow.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>

// A table of a report: a title, a heading row and striped rows that go on
// to the next page when they do not fit.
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
