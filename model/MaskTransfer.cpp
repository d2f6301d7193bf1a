#include "model/MaskTransfer.h"

#include "model/Failure.h"
#include "model/IoFailure.h"
#include "model/MaskFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// The temporary file replaces the target by a rename, which the folder's
// write permission would allow even over a read-only file. So the target
// is refused first where writing it in place would be: a file whose owner
// took away every write permission (whoever runs the program, root too),
// and whatever the system itself refuses to open for writing, with the
// system's own reason.
void RequireWritableTarget(const QString &path)
{
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat status;
    if (::stat(nativePath.constData(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & kAnyWrite) == 0)
        ThrowIoFailure(EACCES);
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (error != ENOENT)
        ThrowIoFailure(error);
}

} // namespace

void ReadMaskInto(QIODevice &device, TableTexts &texts)
{
    // Of the lines that reach a grey level only the last one stays, so each
    // line's bytes are only kept until the next line of its grey level, and
    // the texts are decoded once at the end.
    std::array<QByteArray, kGreyLevels> lastLine;
    std::array<bool, kGreyLevels> reached{};
    const auto applyLines = [&] {
        for (size_t grey = 0; grey < lastLine.size(); ++grey) {
            if (reached[grey])
                texts[grey] = FromMaskBytes(lastLine[grey]);
        }
    };
    try {
        ReadMaskLines(device, [&](int64_t k, QByteArrayView bytes) {
            const auto grey = static_cast<size_t>(k % kGreyLevels);
            // Resizing keeps the buffer, so after the first round this costs no allocation.
            lastLine[grey].resize(bytes.size());
            if (!bytes.isEmpty())
                std::memcpy(lastLine[grey].data(), bytes.data(), size_t(bytes.size()));
            reached[grey] = true;
        });
    } catch (...) {
        applyLines();
        throw;
    }
    applyLines();
}

TableTexts LoadMaskFile(const QString &path)
{
    if (QFileInfo(path).isDir())
        throw FolderNotFile();
    QFile file(path);
    RequireIoSuccess([&file] { return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered); });
    TableTexts texts = DefaultTableTexts();
    ReadMaskInto(file, texts);
    return texts;
}

void SaveMaskFile(const QString &path, const TableTexts &texts)
{
    RequireWritableTarget(path);
    QSaveFile file(path);
    // A folder the user may not create files in still lets an existing
    // writable file be overwritten in place, as it always could be; the
    // file is then not replaced as a whole.
    file.setDirectWriteFallback(true);
    RequireIoSuccess([&file] { return file.open(QIODevice::WriteOnly); });
    WriteMaskFile(file, [&texts](uint8_t grey) { return texts[grey]; });
    RequireIoSuccess([&file] { return file.commit(); });
}
