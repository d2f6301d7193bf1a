#include "platform/StringGrid.h"

#include <QHeaderView>

StringGrid::StringGrid(int colCount, int rowCount, QWidget *parent)
    : QTableWidget(rowCount - 1, colCount - 1, parent)
{
    for (int r = 0; r < this->rowCount(); ++r)
        setVerticalHeaderItem(r, new QTableWidgetItem);
    for (int c = 0; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem);
    for (int r = 0; r < this->rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            setItem(r, c, new QTableWidgetItem);
}

QString StringGrid::Cells(int col, int row) const
{
    if (col == 0 && row == 0)
        return m_corner;
    if (row == 0)
        return horizontalHeaderItem(col - 1)->text();
    if (col == 0)
        return verticalHeaderItem(row - 1)->text();
    return item(row - 1, col - 1)->text();
}

void StringGrid::setCells(int col, int row, const QString &text)
{
    if (col == 0 && row == 0)
        m_corner = text;
    else if (row == 0)
        horizontalHeaderItem(col - 1)->setText(text);
    else if (col == 0)
        verticalHeaderItem(row - 1)->setText(text);
    else
        item(row - 1, col - 1)->setText(text);
}
