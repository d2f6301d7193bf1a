#pragma once

#include "formats/ChunkedOutput.h"
#include "formats/TemperatureRowWriter.h"
#include "analysis/TemperatureScale.h"

#include <QByteArray>
#include <array>
#include <vector>

class QIODevice;

// A text table: one line per row, the temperatures as their entries write
// them (no more, no fewer decimals), an empty field for none ("" at the
// end of a row).
class CsvRowWriter : public TemperatureRowWriter
{
public:
    CsvRowWriter(QIODevice &device, const TemperatureScale &scale, char separator, char decimalMark);
    void writeRow(const GreyKeys &keys, int y, int x, int width) override;
    void finish() override { m_output.flush(); }

private:
    // Each key's field followed by the separator, in a slot of fixed size
    // so that a pixel costs one copy of constant length.
    static constexpr int kSlot = 32;

    ChunkedOutput m_output;
    std::array<std::array<char, kSlot>, kKeyCount> m_slots{};
    std::array<qsizetype, kKeyCount> m_lengths{};
    std::array<QByteArray, kKeyCount> m_fields;   // with the separator
    qsizetype m_longest = 0;
    std::vector<uint16_t> m_keys;
};

// A text table of temperatures at hand: each float in the fewest digits
// that read back as the same float, an empty field for none.
class CsvValueWriter
{
public:
    CsvValueWriter(QIODevice &device, char separator, char decimalMark);
    // One row: the floats, NaN where there is no temperature.
    void writeValues(const float *values, int width);
    // After the last row.
    void finish() { m_output.flush(); }

private:
    ChunkedOutput m_output;
    char m_separator;
    char m_decimalMark;
};
