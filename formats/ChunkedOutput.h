#pragma once

#include <QByteArray>

class QIODevice;

// Collects the rows of an export and hands them to the device about 1 MiB
// at a time, or as much as the largest room reserved when that is more:
// far fewer, larger writes than one per row, which the file system takes
// markedly faster.
class ChunkedOutput
{
public:
    explicit ChunkedOutput(QIODevice &device);

    // Room for `bytes` more bytes, valid until the next call.
    char *reserve(qsizetype bytes);
    // Of the room last reserved, the first `bytes` were filled.
    void commit(qsizetype bytes) { m_used += bytes; }
    // Writes what was committed; throws Failure when the device takes no more.
    void flush();

private:
    static constexpr qsizetype kChunk = qsizetype(1) << 20;

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_used = 0;
};
