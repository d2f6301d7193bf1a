/*
 * Writes rows of temperatures as separated text into a ChunkedOutput. One writer takes grey keys
 * and prepares each key's field once, so a pixel costs a lookup and a copy; the other formats each
 * float as it comes. Both end each field with the separator and turn the row's last one into the
 * line break. finish() must follow the last row, or the buffered rest is not written.
 */
#include "formats/CsvRowWriter.h"

#include "analysis/TemperatureMatrix.h"
#include "model/GreyKeys.h"

#include <QIODevice>
#include <algorithm>
#include <charconv>
#include <cstring>

CsvRowWriter::CsvRowWriter(QIODevice &device, const TemperatureScale &scale, char separator, char decimalMark)
    : m_output(device)
{
    for (int key = 0; key < kKeyCount; ++key) {
        QByteArray field;
        // A key without temperature keeps an empty field, so its length is 1, the separator alone.
        if (scale.has(key))
            field = scale.reading(key).number.toLatin1().replace('.', decimalMark);
        field.append(separator);
        m_longest = std::max(m_longest, field.size());
        if (field.size() <= kSlot)
            std::memcpy(m_slots[size_t(key)].data(), field.constData(), size_t(field.size()));
        m_lengths[size_t(key)] = field.size();
        m_fields[size_t(key)] = field;
    }
}

void CsvRowWriter::writeRow(const GreyKeys &greyKeys, int y, int x0, int width)
{
    m_keys.resize(size_t(width));
    greyKeys.row(y, x0, width, m_keys.data());
    const uint16_t *keys = m_keys.data();
    // Room for a whole slot after the last field.
    char *const start = m_output.reserve(qsizetype(width) * std::max<qsizetype>(m_longest, kSlot) + kSlot);
    char *out = start;
    if (m_longest <= kSlot) {
        for (int x = 0; x < width; ++x) {
            const uint16_t key = keys[x];
            // Copies the full 32 bytes but advances by the true length: after "21,5;" the next
            // field starts at 5 and overwrites the rest.
            std::memcpy(out, m_slots[key].data(), kSlot);
            out += m_lengths[key];
        }
    } else {
        for (int x = 0; x < width; ++x) {
            const QByteArray &field = m_fields[keys[x]];
            std::memcpy(out, field.constData(), size_t(field.size()));
            out += field.size();
        }
    }
    // An empty last field is written as "": a separator at the end of
    // every row reads as none at all, not as a column without temperature.
    if (width > 0 && m_lengths[keys[width - 1]] == 1) {
        // The first quote replaces the separator, the second follows it, and the step after that
        // leaves a place for the line break: "21,5;;" ends as 21,5;"" and the break.
        out[-1] = '"';
        *out++ = '"';
        ++out;
    }
    // Overwrites the last separator, so the row needs at least one pixel.
    out[-1] = '\n';
    m_output.commit(out - start);
}

CsvValueWriter::CsvValueWriter(QIODevice &device, char separator, char decimalMark)
    : m_output(device), m_separator(separator), m_decimalMark(decimalMark)
{
}

void CsvValueWriter::writeValues(const float *values, int width)
{
    // A float in fixed notation takes at most 48 characters.
    constexpr qsizetype kLongest = 64;
    char *const start = m_output.reserve(qsizetype(width) * kLongest + 1);
    char *out = start;
    for (int x = 0; x < width; ++x) {
        if (HasTemperature(values[x])) {
            char *const number = out;
            // One character of the 64 is held back for the separator.
            out = std::to_chars(out, out + kLongest - 1, values[x], std::chars_format::fixed).ptr;
            if (m_decimalMark != '.')
                std::replace(number, out, '.', m_decimalMark);
        }
        *out++ = m_separator;
    }
    // A row of no values has no separator to replace and still gets its line break.
    if (width > 0)
        out[-1] = '\n';
    else
        *out++ = '\n';
    m_output.commit(out - start);
}
