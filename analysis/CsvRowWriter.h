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
    QIODevice &m_device;
    char m_separator;
    std::array<QByteArray, TemperatureScale::kKeys> m_fields;
    QByteArray m_line;
};
