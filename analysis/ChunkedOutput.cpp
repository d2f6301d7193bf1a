/*
 * Gathers output in one buffer and writes it to the device in bulk, flushing first when a
 * reservation no longer fits.
 */
#include "analysis/ChunkedOutput.h"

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
    // m_used is not advanced here, and a later reserve may reuse or move this memory.
    return m_buffer.data() + m_used;
}

void ChunkedOutput::flush()
{
    // A failed write shows when the file is committed.
    if (m_used > 0)
        m_device.write(m_buffer.constData(), m_used);
    m_used = 0;
}
