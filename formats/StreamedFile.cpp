#include "formats/StreamedFile.h"

#include "model/Failure.h"
#include "model/IoFailure.h"

#include <cstring>

StreamedFile::StreamedFile(const QString &path) : m_file(path) {}

void StreamedFile::begin()
{
    // Whole chunks go to the file: a buffer between would only copy them.
    RequireIoSuccess([this] { return m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); });
    m_output.emplace(m_file);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 StreamedFile::writeData(const char *data, qint64 size)
{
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

void StreamedFile::commit()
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
    RequireIoSuccess([this] { return m_file.commit(); });
}
