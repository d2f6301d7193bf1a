#include "formats/StagedFile.h"

#include "formats/OutputTarget.h"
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

StagedFile::StagedFile(const QString &target, const QString &tag)
    : m_target(target), m_file(std::make_unique<WritebackFile>())
{
    // A name beside the target: the rename stays on one file system.
    int descriptor = -1;
    do {
        const QString name = tag.isEmpty() ? QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'))
                                           : tag;
        m_temporary = QStringLiteral("%1.%2~").arg(target, name);
        errno = 0;
        descriptor = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EEXIST && tag.isEmpty());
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

void StagedFile::publish(bool replace)
{
    MoveIntoPlace(m_temporary, m_target, replace);
    m_published = true;
}

void MoveIntoPlace(const QString &staged, const QString &target, bool replace)
{
    const QByteArray from = QFile::encodeName(staged);
    const QByteArray to = QFile::encodeName(target);
    if (replace) {
        RequireIoSuccess([&] { return std::rename(from.constData(), to.constData()) == 0; });
        return;
    }
    // Refusing an existing target is the system's own decision in the
    // same step, so a run that started at the same time cannot slip in
    // between a test and the rename. A file system without that rename
    // gets a hard link, which refuses an existing name as well.
    errno = 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        errno = 0;
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            return;
        }
        error = errno;
    }
    if (error == EEXIST)
        throw ExistingFile();
    ThrowIoFailure(error);
}
