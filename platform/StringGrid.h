#pragma once

#include <QTableWidget>

// A text grid with one fixed row and one fixed column, addressed by
// (column, row) including the fixed cells: row 0 is the header row, column
// 0 the header column, (0, 0) the corner. The fixed cells are Qt's header
// views, so they stay in view while the grid scrolls.
class StringGrid : public QTableWidget
{
    Q_OBJECT

public:
    StringGrid(int colCount, int rowCount, QWidget *parent = nullptr);

    int ColCount() const { return columnCount() + 1; }
    int RowCount() const { return rowCount() + 1; }

    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);

private:
    QString m_corner;
};
