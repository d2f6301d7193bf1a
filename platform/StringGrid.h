#pragma once

#include <QTableWidget>

// A text grid with one fixed row and one fixed column, addressed by
// (column, row) including the fixed cells: row 0 is the header row, column
// 0 the header column, (0, 0) the corner. The fixed cells are Qt's header
// views, so they stay in view while the grid scrolls, are drawn in the
// button face colour and can be neither selected nor edited. The other
// cells are edited in place with a multi-line editor whose every change
// reaches the cell at once; a range of them is selected by dragging or with
// the shift key. The user cannot size rows or columns, and Tab does not
// move between cells.
class StringGrid : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int kDefaultColWidth = 30;
    static constexpr int kDefaultRowHeight = 20;

    StringGrid(int colCount, int rowCount, QWidget *parent = nullptr);

    int ColCount() const { return columnCount() + 1; }
    int RowCount() const { return rowCount() + 1; }

    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);

    int ColWidths(int col) const;
    void setColWidths(int col, int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintCorner();

    QString m_corner;
    QWidget *m_cornerButton = nullptr;
};
