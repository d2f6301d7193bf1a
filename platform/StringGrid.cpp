/*
 * Shows a table model as a grid whose coordinates count the header row and column, so model row r,
 * column c is grid cell (c + 1, r + 1). The constructor fixes the look and behaviour, and the
 * accessors turn grid coordinates into calls on the model, the header views or the stored corner
 * text. That text is painted by an event filter on the view's own corner button.
 */
#include "platform/StringGrid.h"

#include "platform/StringGridEditor.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>

namespace {

// A header that only shows its sections: no clicking (which would select a
// whole row or column), no sizing, no moving.
void MakeFixed(QHeaderView *header, int sectionSize)
{
    // The style's own minimum could exceed a width asked for here or later in setColWidths; 1 lets
    // narrow sections through.
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(sectionSize);
    // Fixed stops only the user's dragging; setColWidths can still size columns from code.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

StringGrid::StringGrid(QWidget *parent)
    : QTableView(parent)
{
    setItemDelegate(new StringGridDelegate(this));
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    MakeFixed(horizontalHeader(), kDefaultColWidth);
    MakeFixed(verticalHeader(), kDefaultRowHeight);
    horizontalHeader()->setFixedHeight(kDefaultRowHeight);
    verticalHeader()->setFixedWidth(kDefaultColWidth);

    // The corner shows a text of its own and selects nothing.
    setCornerButtonEnabled(false);
    // QTableView has no accessor for its corner button, so it is looked up among the direct
    // children. If none is found the pointer stays null.
    m_cornerButton = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (m_cornerButton)
        m_cornerButton->installEventFilter(this);
}

int StringGrid::ColCount() const
{
    return (model() ? model()->columnCount() : 0) + 1;
}

int StringGrid::RowCount() const
{
    return (model() ? model()->rowCount() : 0) + 1;
}

QString StringGrid::Cells(int col, int row) const
{
    if (col == 0 && row == 0)
        return m_corner;
    if (!model())
        return {};
    if (row == 0)
        return model()->headerData(col - 1, Qt::Horizontal).toString();
    if (col == 0)
        return model()->headerData(row - 1, Qt::Vertical).toString();
    // Grid cell (3, 2) reads model row 1, column 2: one less on each axis, and the order turns
    // from column first to row first.
    return model()->index(row - 1, col - 1).data().toString();
}

void StringGrid::setCornerText(const QString &text)
{
    m_corner = text;
    if (m_cornerButton)
        m_cornerButton->update();
}

int StringGrid::ColWidths(int col) const
{
    return col == 0 ? verticalHeader()->width() : columnWidth(col - 1);
}

void StringGrid::setColWidths(int col, int width)
{
    // A fixed width sets the header's minimum and maximum alike, so the view's layout cannot
    // change it to suit the row labels.
    if (col == 0)
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(col - 1, width);
}

bool StringGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cornerButton && event->type() == QEvent::Paint) {
        paintCorner();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void StringGrid::paintCorner()
{
    QStyleOptionHeader option;
    // initFrom must come first, since it overwrites the state and palette that are adjusted below.
    option.initFrom(m_cornerButton);
    option.rect = m_cornerButton->rect();
    option.text = m_corner;
    option.textAlignment = horizontalHeader()->defaultAlignment();
    option.position = QStyleOptionHeader::OnlyOneSection;
    // The button is disabled so that it selects nothing; its label still reads as a header.
    option.state |= QStyle::State_Raised | QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Active);
    QPainter painter(m_cornerButton);
    m_cornerButton->style()->drawControl(QStyle::CE_Header, &option, &painter, m_cornerButton);
}
