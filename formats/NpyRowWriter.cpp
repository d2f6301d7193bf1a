/*
 * The constructor writes the header with its fixed shape before any pixel is seen, and each
 * writeRow() then adds floats straight into reserved output space. The rows must therefore come in
 * C order and add up to width times height values.
 */
#include "formats/NpyRowWriter.h"

#include "model/GreyKeys.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "rows are written as they lie in memory");

QByteArray NpyFloatHeader(int width, int height)
{
    QByteArray header = QStringLiteral("{'descr': '<f4', 'fortran_order': False, 'shape': (%1, %2), }")
                            .arg(height)
                            .arg(width)
                            .toLatin1();
    // Magic, version and length take 10 bytes; the data starts at a
    // multiple of 64, the header ending in a line feed.
    const qsizetype total = (10 + header.size() + 1 + 63) / 64 * 64;
    // For 640 by 480 the text has 63 characters: (10 + 63 + 1 + 63) / 64 * 64 = 128, so 54 spaces
    // follow.
    header.append(QByteArray(total - 10 - header.size() - 1, ' '));
    header.append('\n');
    // The explicit 8 keeps the version's zero byte, where a C string would end.
    QByteArray prefix("\x93NUMPY\x01\x00", 8);
    const quint16 length = qToLittleEndian(quint16(header.size()));
    prefix.append(reinterpret_cast<const char *>(&length), 2);
    return prefix + header;
}

NpyRowWriter::NpyRowWriter(QIODevice &device, const TemperatureScale &scale, int width, int height)
    : m_output(device), m_scale(scale)
{
    const QByteArray start = NpyFloatHeader(width, height);
    std::memcpy(m_output.reserve(start.size()), start.constData(), size_t(start.size()));
    m_output.commit(start.size());
}

void NpyRowWriter::writeRow(const GreyKeys &keys, int y, int x, int width)
{
    const qsizetype bytes = qsizetype(width) * qsizetype(sizeof(float));
    // The buffer's storage is aligned for any type.
    keys.mapRow(y, x, width, m_scale.values(), reinterpret_cast<float *>(m_output.reserve(bytes)));
    m_output.commit(bytes);
}
