/*
 * Renders every key's field once in the constructor, so that writing a row only copies ready bytes
 * by key and hands the device one whole line.
 */
#include "analysis/CsvRowWriter.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

CsvRowWriter::CsvRowWriter(QIODevice &device, const TemperatureScale &scale, char separator, char decimalMark)
    : m_device(device)
{
    for (int key = 0; key < TemperatureScale::kKeys; ++key) {
        QByteArray field;
        if (scale.has(key))
            field = scale.reading(key).number.toLatin1().replace('.', decimalMark);
        field.append(separator);
        // A single field longer than a slot, separator included, sends all rows down the
        // variable-length path.
        m_longest = std::max(m_longest, field.size());
        if (field.size() <= kSlot)
            std::memcpy(m_slots[size_t(key)].data(), field.constData(), size_t(field.size()));
        m_lengths[size_t(key)] = field.size();
        m_fields[size_t(key)] = field;
    }
}

void CsvRowWriter::writeRow(const uint16_t *keys, int width)
{
    // Room for a whole slot after the last field.
    m_line.resize(qsizetype(width) * std::max<qsizetype>(m_longest, kSlot) + kSlot);
    char *out = m_line.data();
    if (m_longest <= kSlot) {
        for (int x = 0; x < width; ++x) {
            const uint16_t key = keys[x];
            std::memcpy(out, m_slots[key].data(), kSlot);
            // Steps by the field's own length, so the next copy overwrites the slot's surplus:
            // "21.5;" advances 5 of the 32 bytes.
            out += m_lengths[key];
        }
    } else {
        for (int x = 0; x < width; ++x) {
            const QByteArray &field = m_fields[keys[x]];
            std::memcpy(out, field.constData(), size_t(field.size()));
            out += field.size();
        }
    }
    // The last field's separator becomes the line end, which takes a width of at least one.
    out[-1] = '\n';
    m_device.write(m_line.constData(), out - m_line.constData());
}
