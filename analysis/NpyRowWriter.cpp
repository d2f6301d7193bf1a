/*
 * Writes the header on construction and then one row of floats per call, converted by the scale
 * into a buffer that is reused. Device and scale are held by reference and must outlive the
 * writer. The header fixes the height in advance, so the caller has to write exactly that many
 * rows.
 */
#include "analysis/NpyRowWriter.h"

#include <QIODevice>
#include <QtEndian>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "rows are written as they lie in memory");

NpyRowWriter::NpyRowWriter(QIODevice &device, const TemperatureScale &scale, int width, int height)
    : m_device(device), m_scale(scale), m_row(size_t(width))
{
    QByteArray header = QStringLiteral("{'descr': '<f4', 'fortran_order': False, 'shape': (%1, %2), }")
                            .arg(height)
                            .arg(width)
                            .toLatin1();
    // Magic, version and length take 10 bytes; the data starts at a
    // multiple of 64, the header ending in a line feed.
    const qsizetype total = (10 + header.size() + 1 + 63) / 64 * 64;
    // For 480 rows of 640 the header has 63 characters: total is 128, and 54 spaces fill the gap
    // before the line feed.
    header.append(QByteArray(total - 10 - header.size() - 1, ' '));
    header.append('\n');
    // The length is given because the literal contains a zero byte, at which a plain C string
    // would end.
    QByteArray prefix("\x93NUMPY\x01\x00", 8);
    const quint16 length = qToLittleEndian(quint16(header.size()));
    prefix.append(reinterpret_cast<const char *>(&length), 2);
    m_device.write(prefix + header);
}

// The width must not exceed the constructor's, which sized the buffer.
void NpyRowWriter::writeRow(const uint16_t *keys, int width)
{
    m_scale.fillValues(keys, width, m_row.data());
    m_device.write(reinterpret_cast<const char *>(m_row.data()), qint64(width) * qint64(sizeof(float)));
}
