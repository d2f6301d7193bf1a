#include "formats/NpyRowWriter.h"

#include "model/GreyKeys.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "rows are written as they lie in memory");

NpyRowWriter::NpyRowWriter(QIODevice &device, const TemperatureScale &scale, int width, int height)
    : NpyRowWriter(device, width, height)
{
    m_scale = &scale;
}

NpyRowWriter::NpyRowWriter(QIODevice &device, int width, int height) : m_output(device)
{
    QByteArray header = QStringLiteral("{'descr': '<f4', 'fortran_order': False, 'shape': (%1, %2), }")
                            .arg(height)
                            .arg(width)
                            .toLatin1();
    // Magic, version and length take 10 bytes; the data starts at a
    // multiple of 64, the header ending in a line feed.
    const qsizetype total = (10 + header.size() + 1 + 63) / 64 * 64;
    header.append(QByteArray(total - 10 - header.size() - 1, ' '));
    header.append('\n');
    QByteArray prefix("\x93NUMPY\x01\x00", 8);
    const quint16 length = qToLittleEndian(quint16(header.size()));
    prefix.append(reinterpret_cast<const char *>(&length), 2);
    const QByteArray start = prefix + header;
    std::memcpy(m_output.reserve(start.size()), start.constData(), size_t(start.size()));
    m_output.commit(start.size());
}

void NpyRowWriter::writeRow(const GreyKeys &keys, int y, int x, int width)
{
    const qsizetype bytes = qsizetype(width) * qsizetype(sizeof(float));
    // The buffer's storage is aligned for any type.
    keys.mapRow(y, x, width, m_scale->values(), reinterpret_cast<float *>(m_output.reserve(bytes)));
    m_output.commit(bytes);
}

void NpyRowWriter::writeValues(const float *values, int width)
{
    const qsizetype bytes = qsizetype(width) * qsizetype(sizeof(float));
    std::memcpy(m_output.reserve(bytes), values, size_t(bytes));
    m_output.commit(bytes);
}
