/*
 * Holds one text per grey level and serves it to Qt views as a single editable column. An edit in
 * a view goes through setData to setText, which stores the text before it emits dataChanged, so
 * views that read back in response get the new entry. setTexts does the same for the whole table.
 */
#include "temperature/TemperatureTableModel.h"

TemperatureTableModel::TemperatureTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TemperatureTableModel::setText(uint8_t grey, const QString &text)
{
    m_texts[grey] = text;
    const QModelIndex changed = index(grey, 0);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void TemperatureTableModel::setTexts(const TableTexts &texts)
{
    m_texts = texts;
    emit dataChanged(index(0, 0), index(kGreyLevels - 1, 0), {Qt::DisplayRole, Qt::EditRole});
}

int TemperatureTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : kGreyLevels;
}

int TemperatureTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant TemperatureTableModel::data(const QModelIndex &index, int role) const
{
    // The check keeps the row within the array. Both roles get the same text, so an editor opens
    // with the entry as shown.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_texts[size_t(index.row())];
}

bool TemperatureTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole)
        return false;
    setText(uint8_t(index.row()), value.toString());
    return true;
}

Qt::ItemFlags TemperatureTableModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant TemperatureTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section == 0 ? QVariant(QStringLiteral("Temperatur")) : QVariant();
    return section >= 0 && section < kGreyLevels ? QVariant(QString::number(section)) : QVariant();
}
