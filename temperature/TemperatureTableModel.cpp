#include "temperature/TemperatureTableModel.h"

#include "temperature/TemperatureTable.h"

TemperatureTableModel::TemperatureTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    for (int grey = 0; grey < kGreyLevels; ++grey)
        m_texts[size_t(grey)] = DefaultTemperature(uint8_t(grey));
}

QString TemperatureTableModel::text(uint8_t grey) const
{
    return m_texts[grey];
}

void TemperatureTableModel::setText(uint8_t grey, const QString &text)
{
    m_texts[grey] = text;
    const QModelIndex changed = index(grey, 0);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void TemperatureTableModel::reset()
{
    for (int grey = 0; grey < kGreyLevels; ++grey)
        m_texts[size_t(grey)] = DefaultTemperature(uint8_t(grey));
    // Not a model reset: an open editor and the selection stay as they are.
    emit dataChanged(index(0, 0), index(kGreyLevels - 1, 0), {Qt::DisplayRole, Qt::EditRole});
}

int TemperatureTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kGreyLevels;
}

int TemperatureTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant TemperatureTableModel::data(const QModelIndex &index, int role) const
{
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
