#pragma once

#include "analysis/TemperatureRowWriter.h"
#include "analysis/TemperatureScale.h"

#include <QByteArray>
#include <array>

class QIODevice;

// A text table: one line per row, the temperatures as their entries write
// them (no more, no fewer decimals), an empty field for none.
class CsvRowWriter : public TemperatureRowWriter
{
public:
    CsvRowWriter(QIODevice &device, const TemperatureScale &scale, char separator, char decimalMark);
    void writeRow(const uint16_t *keys, int width) override;

private:
    // Each key's field followed by the separator, in a slot of fixed size
    // so that a pixel costs one copy of constant length.
    static constexpr int kSlot = 32;

    QIODevice &m_device;
    std::array<std::array<char, kSlot>, TemperatureScale::kKeys> m_slots{};
    std::array<qsizetype, TemperatureScale::kKeys> m_lengths{};
    std::array<QByteArray, TemperatureScale::kKeys> m_fields;   // with the separator
    qsizetype m_longest = 0;
    QByteArray m_line;
};
