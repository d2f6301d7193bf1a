#pragma once

#include "model/TableTexts.h"

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>

// The temperature table for the grid that shows and edits it: row g holds
// the entry of grey level g in its one column; the vertical header gives
// the grey levels, the horizontal header "Temperatur". Every entry can be
// edited and starts as its default.
class TemperatureTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TemperatureTableModel(QObject *parent = nullptr);

    // The entry of a grey level, exactly as held.
    QString text(uint8_t grey) const { return m_texts[grey]; }
    void setText(uint8_t grey, const QString &text);
    const TableTexts &texts() const { return m_texts; }
    // Every entry at once; one change reported for all of them, and not a
    // reset, so an open editor and the selection stay as they are.
    void setTexts(const TableTexts &texts);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TableTexts m_texts = DefaultTableTexts();
};
