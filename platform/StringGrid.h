#pragma once

#include <QTableView>

// A text grid on a table model, shown with one fixed row and one fixed
// column, addressed by (column, row) including the fixed cells: row 0 is the
// model's horizontal header, column 0 its vertical header, (0, 0) the corner
// with a text of its own. The fixed cells are Qt's header views, so they
// stay in view while the grid scrolls, are drawn in the button face colour
// and can be neither selected nor edited. The other cells are edited in
// place with a multi-line editor whose every change reaches the model at
// once; a range of them is selected by dragging or with the shift key. The
// user cannot size rows or columns, and Tab does not move between cells.
class StringGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kDefaultColWidth = 30;
    static constexpr int kDefaultRowHeight = 20;

    explicit StringGrid(QWidget *parent = nullptr);

    int ColCount() const;
    int RowCount() const;

    // What the cell shows.
    QString Cells(int col, int row) const;

    QString cornerText() const { return m_corner; }
    void setCornerText(const QString &text);

    int ColWidths(int col) const;
    void setColWidths(int col, int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintCorner();

    QString m_corner;
    QWidget *m_cornerButton = nullptr;
};
