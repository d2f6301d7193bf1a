#include "formats/StagedFile.h"

#include "model/IoFailure.h"

#include <QRandomGenerator>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

class WritebackFile : public QFile
{
protected:
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 written = QFile::writeData(data, size);
        if (written > 0) {
            m_unsynced += written;
            if (m_unsynced >= kPiece) {
                ::sync_file_range(handle(), m_synced, m_unsynced, SYNC_FILE_RANGE_WRITE);
                m_synced += m_unsynced;
                m_unsynced = 0;
            }
        }
        return written;
    }

private:
    static constexpr qint64 kPiece = qint64(8) << 20;
    qint64 m_synced = 0;
    qint64 m_unsynced = 0;
};

} // namespace

StagedFile::StagedFile(const QString &target) : m_target(target), m_file(std::make_unique<WritebackFile>())
{
    // A fresh name beside the target: the rename stays on one file system.
    int descriptor = -1;
    do {
        m_temporary = QStringLiteral("%1.%2~").arg(target).arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        errno = 0;
        descriptor = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EEXIST);
    if (descriptor < 0)
        ThrowIoFailure(errno);
    // Unbuffered: the bitmap writer hands over its rows in pieces of up to
    // about 8 MiB; a buffer would only copy them once more.
    m_file->open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
}

StagedFile::~StagedFile()
{
    if (!m_published) {
        m_file->close();
        ::unlink(QFile::encodeName(m_temporary).constData());
    }
}

void StagedFile::finish()
{
    RequireIoSuccess([this] { return ::fdatasync(m_file->handle()) == 0; });
    m_file->close();
}

void StagedFile::publish()
{
    RequireIoSuccess([this] {
        return std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) == 0;
    });
    m_published = true;
}
