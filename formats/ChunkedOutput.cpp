#include "formats/ChunkedOutput.h"

#include "model/IoFailure.h"

#include <QIODevice>
#include <algorithm>

ChunkedOutput::ChunkedOutput(QIODevice &device) : m_device(device)
{
    m_buffer.resize(kChunk);
}

char *ChunkedOutput::reserve(qsizetype bytes)
{
    if (m_used + bytes > m_buffer.size()) {
        flush();
        if (bytes > m_buffer.size())
            m_buffer.resize(bytes);
    }
    return m_buffer.data() + m_used;
}

void ChunkedOutput::flush()
{
    // A file's write may take only part of the bytes (a full disk, a file
    // size limit) without reporting an error; writing the rest reports it.
    for (qsizetype done = 0; done < m_used;) {
        qint64 written = 0;
        RequireIoSuccess([&] {
            written = m_device.write(m_buffer.constData() + done, m_used - done);
            return written > 0;
        });
        done += qsizetype(written);
    }
    m_used = 0;
}
