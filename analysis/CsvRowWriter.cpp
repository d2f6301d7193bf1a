#include "analysis/CsvRowWriter.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

CsvRowWriter::CsvRowWriter(QIODevice &device, const TemperatureScale &scale, char separator, char decimalMark)
    : m_device(device), m_separator(separator)
{
    for (int key = 0; key < TemperatureScale::kKeys; ++key) {
        if (!scale.has(key))
            continue;
        m_fields[size_t(key)] = scale.reading(key).number.toLatin1();
        m_fields[size_t(key)].replace('.', decimalMark);
    }
}

void CsvRowWriter::writeRow(const uint16_t *keys, int width)
{
    qsizetype longest = 0;
    for (const QByteArray &field : m_fields)
        longest = std::max(longest, field.size());
    m_line.resize(qsizetype(width) * (longest + 1));
    char *out = m_line.data();
    for (int x = 0; x < width; ++x) {
        const QByteArray &field = m_fields[keys[x]];
        std::memcpy(out, field.constData(), size_t(field.size()));
        out += field.size();
        *out++ = m_separator;
    }
    out[-1] = '\n';
    m_device.write(m_line.constData(), out - m_line.constData());
}
