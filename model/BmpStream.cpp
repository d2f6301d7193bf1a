/*
 * Reads go through readUpTo, which repeats device reads until the count is met or the data ends.
 * It advances m_position, as skipTo does; read turns a short result into an exception, while
 * readRest returns what came.
 */
#include "model/BmpStream.h"

#include <QIODevice>

#include <algorithm>

BmpStream::BmpStream(QIODevice &device)
    : m_device(device),
      m_size(device.isSequential() ? -1 : std::max<qint64>(0, device.size() - device.pos()))
{
}

qint64 BmpStream::readUpTo(void *into, qint64 count)
{
    char *target = static_cast<char *>(into);
    qint64 done = 0;
    while (done < count) {
        const qint64 got = m_device.read(target + done, count - done);
        if (got < 0)
            break;
        // No bytes from a sequential device may mean that more are on the way, so it gets up to 30
        // seconds; elsewhere it is the end.
        if (got == 0 && !(m_device.isSequential() && m_device.waitForReadyRead(30000)))
            break;
        done += got;
    }
    m_position += done;
    return done;
}

void BmpStream::read(void *into, qint64 count)
{
    if (readUpTo(into, count) != count)
        throw StreamReadError();
}

QByteArray BmpStream::readRest(qint64 limit)
{
    if (m_size >= 0)
        limit = std::min(limit, std::max<qint64>(0, m_size - m_position));
    QByteArray data;
    constexpr qint64 kChunk = 1 << 20;
    while (data.size() < limit) {
        const qint64 before = data.size();
        const qint64 wanted = std::min(kChunk, limit - before);
        // Growing by 1 MiB at a time keeps a large limit from being allocated before the data has
        // arrived.
        data.resize(before + wanted);
        const qint64 got = readUpTo(data.data() + before, wanted);
        data.resize(before + got);
        if (got < wanted)
            break;
    }
    return data;
}

void BmpStream::skipTo(qint64 offset)
{
    Q_ASSERT(offset >= m_position);
    if (m_size >= 0 && offset > m_size)
        throw StreamReadError();
    const qint64 wanted = offset - m_position;
    if (wanted == 0)
        return;
    const qint64 skipped = m_device.skip(wanted);
    if (skipped > 0)
        m_position += skipped;
    if (skipped != wanted)
        throw StreamReadError();
}
