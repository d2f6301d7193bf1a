/*
 * Buffers a writer's pieces into chunks for a staged file. begin() must succeed before any write
 * or commit(), as both use m_output unchecked; commit() flushes the last partial chunk before it
 * finishes and publishes the file.
 */
#include "formats/StreamedFile.h"

#include "model/Failure.h"

#include <cstring>

StreamedFile::StreamedFile(const QString &path) : m_path(path) {}

void StreamedFile::begin()
{
    // Whole chunks go to the file, which is unbuffered.
    m_file = std::make_unique<StagedFile>(m_path);
    m_output.emplace(m_file->device());
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 StreamedFile::writeData(const char *data, qint64 size)
{
    // The full size is reported even after a failure, so the writer runs on to commit().
    if (!m_failure.isEmpty())
        return size;
    try {
        std::memcpy(m_output->reserve(size), data, size_t(size));
        m_output->commit(size);
    } catch (const Failure &failure) {
        m_failure = failure.message();
    }
    return size;
}

void StreamedFile::commit(bool replace)
{
    if (m_failure.isEmpty()) {
        try {
            m_output->flush();
        } catch (const Failure &failure) {
            m_failure = failure.message();
        }
    }
    if (!m_failure.isEmpty())
        throw Failure(m_failure);
    m_file->finish();
    m_file->publish(replace);
}
