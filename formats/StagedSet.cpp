#include "formats/StagedSet.h"

#include "formats/OutputTarget.h"
#include "model/Failure.h"
#include "model/IoFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kRecordEnd = QStringLiteral(".satz~");
const QByteArray kRecordStart("satz 1");
const QByteArray kCommitMark("fertig");

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

// An exclusive lock on a folder, for as long as the object lives.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder)
    {
        m_descriptor = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_descriptor < 0)
            ThrowIoFailure(errno);
        while (::flock(m_descriptor, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock() { ::close(m_descriptor); }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int m_descriptor = -1;
};

// Writes all of `bytes`; `durable` waits until they are on the disk.
void WriteAll(int descriptor, const QByteArray &bytes, bool durable)
{
    for (qsizetype done = 0; done < bytes.size();) {
        ssize_t written = 0;
        RequireIoSuccess([&] {
            written = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
            return written > 0;
        });
        done += written;
    }
    if (durable)
        RequireIoSuccess([&] { return ::fdatasync(descriptor) == 0; });
}

QByteArray ReadAll(int descriptor)
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got <= 0)
            return bytes;
        bytes.append(buffer, got);
    }
}

QByteArray Field(const QString &text)
{
    return Native(text) + '\0';
}

// Removes every file `tag` staged in the folders.
void RemoveStaged(const QStringList &folders, const QString &tag)
{
    const QString end = u'.' + tag + u'~';
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (name.endsWith(end))
                ::unlink(Native(dir.filePath(name)).constData());
    }
}

// Finishes the record of a dead run: with the mark it rolls forward,
// without it back; then the record goes.
void FinishRecord(const QString &record, const QString &tag, const QByteArray &bytes)
{
    QList<QByteArray> fields = bytes.split('\0');
    QStringList folders;
    qsizetype i = fields.value(0) == kRecordStart ? 1 : fields.size();
    for (; i < fields.size() && !fields[i].isEmpty(); ++i)
        folders << QFile::decodeName(fields[i]);
    QList<std::pair<QString, QString>> moves;
    bool committed = false;
    for (++i; i < fields.size(); i += 2) {
        if (fields[i] == kCommitMark) {
            committed = true;
            break;
        }
        if (i + 1 >= fields.size())
            break;
        moves.append({QFile::decodeName(fields[i]), QFile::decodeName(fields[i + 1])});
    }
    if (committed) {
        for (const auto &[staged, target] : moves)
            if (QFileInfo::exists(staged))
                MoveIntoPlace(staged, target, true);
    } else {
        RemoveStaged(folders, tag);
    }
    ::unlink(Native(record).constData());
}

// Under the lock of the anchor's folder: the records beside the anchor
// whose runs are gone, except `own`.
void FinishDeadRecords(const QString &anchor, const QString &own)
{
    const QFileInfo info(anchor);
    const QDir dir(info.absolutePath());
    const QString start = info.fileName() + u'.';
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(start) || !name.endsWith(kRecordEnd) || name.size() <= start.size() + kRecordEnd.size())
            continue;
        const QString record = dir.filePath(name);
        if (record == own)
            continue;
        const int descriptor = ::open(Native(record).constData(), O_RDWR | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat status;
        // A run that lives holds its record's lock; one whose record is
        // already unlinked was finished by someone else.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &status) == 0 && status.st_nlink > 0) {
            try {
                FinishRecord(record, name.mid(start.size(), name.size() - start.size() - kRecordEnd.size()),
                             ReadAll(descriptor));
            } catch (...) {
                ::close(descriptor);
                throw;
            }
        }
        ::close(descriptor);
    }
}

QString FolderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

void FinishInterruptedSets(const QString &anchor)
{
    // A folder that cannot be opened holds no record this run could finish.
    std::unique_ptr<FolderLock> lock;
    try {
        lock = std::make_unique<FolderLock>(FolderOf(anchor));
    } catch (const Failure &) {
        return;
    }
    FinishDeadRecords(anchor, QString());
}

StagedSet::StagedSet(const QString &anchor, const QStringList &folders) : m_anchor(anchor)
{
    FinishInterruptedSets(anchor);
    QStringList absolute{FolderOf(anchor)};
    for (const QString &folder : folders)
        absolute << QFileInfo(folder).absoluteFilePath();
    absolute.removeDuplicates();
    for (;;) {
        m_tag = QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
        m_record = QFileInfo(anchor).absoluteFilePath() + u'.' + m_tag + kRecordEnd;
        errno = 0;
        m_recordDescriptor = ::open(Native(m_record).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_recordDescriptor < 0 && errno == EEXIST)
            continue;
        if (m_recordDescriptor < 0)
            ThrowIoFailure(errno);
        while (::flock(m_recordDescriptor, LOCK_EX) != 0 && errno == EINTR) {
        }
        // Another run may have taken the record for a dead one's in the
        // moment before the lock.
        struct stat status;
        if (::fstat(m_recordDescriptor, &status) == 0 && status.st_nlink > 0)
            break;
        ::close(m_recordDescriptor);
    }
    QByteArray header = kRecordStart + '\0';
    for (const QString &folder : absolute)
        header += Field(folder);
    header += '\0';
    // Lost in a crash, the header only leaves staged files behind.
    WriteAll(m_recordDescriptor, header, false);
}

StagedSet::~StagedSet()
{
    if (m_recordDescriptor < 0)
        return;
    if (!m_record.isEmpty())
        ::unlink(Native(m_record).constData());
    ::close(m_recordDescriptor);
}

std::unique_ptr<StagedFile> StagedSet::stage(const QString &target) const
{
    return std::make_unique<StagedFile>(target, m_tag);
}

void StagedSet::commit(const std::vector<StagedFile *> &files, bool replace, QString &failedTarget)
{
    QStringList folders;
    for (const StagedFile *file : files)
        folders << FolderOf(file->target());
    folders << FolderOf(m_anchor);
    folders.removeDuplicates();
    std::sort(folders.begin(), folders.end());
    std::vector<std::unique_ptr<FolderLock>> locks;
    for (const QString &folder : folders)
        locks.push_back(std::make_unique<FolderLock>(folder));
    FinishDeadRecords(m_anchor, m_record);

    QByteArray moves;
    for (const StagedFile *file : files) {
        failedTarget = file->target();
        CheckOutputTarget(file->target(), replace);
        moves += Field(QFileInfo(file->stagedName()).absoluteFilePath()) + Field(QFileInfo(file->target()).absoluteFilePath());
    }
    failedTarget.clear();
    // The mark is on the disk before the first rename.
    WriteAll(m_recordDescriptor, moves + kCommitMark + '\0', true);

    for (size_t i = 0; i < files.size(); ++i) {
        failedTarget = files[i]->target();
        try {
            files[i]->publish(replace);
        } catch (...) {
            if (replace && i > 0) {
                // Some of the old files are replaced already: the record
                // stays, and the next run puts the rest into place.
                for (size_t rest = i; rest < files.size(); ++rest)
                    files[rest]->keepStaged();
                m_record.clear();
            } else {
                // Nothing old is replaced: the new files that are already
                // in place go again, the record before them.
                ::unlink(Native(m_record).constData());
                m_record.clear();
                for (size_t done = 0; done < i; ++done)
                    ::unlink(Native(files[done]->target()).constData());
            }
            throw;
        }
    }
    failedTarget.clear();
    ::unlink(Native(m_record).constData());
    m_record.clear();
}
