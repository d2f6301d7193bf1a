#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>

// The temperature table: one free text per grey level 0..255. Row g holds
// the entry of grey level g in its one column; the vertical header gives
// the grey levels, the horizontal header "Temperatur". Every entry can be
// edited and starts as DefaultTemperature(g).
class TemperatureTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kGreyLevels = 256;

    explicit TemperatureTableModel(QObject *parent = nullptr);

    // The entry of a grey level, exactly as held.
    QString text(uint8_t grey) const;
    void setText(uint8_t grey, const QString &text);
    // Every entry back to its default.
    void reset();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::array<QString, kGreyLevels> m_texts;
};
