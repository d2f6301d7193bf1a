#include "temperature/MaskTransfer.h"

#include "temperature/IoFailure.h"
#include "temperature/MaskFile.h"
#include "temperature/TemperatureTableModel.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The temporary file replaces the target by a rename, which the folder's
// write permission would allow even over a read-only file. Opening the
// target for writing first (without creating or emptying it) refuses what
// writing it in place would refuse, with the system's own reason.
void RequireWritableTarget(const QString &path)
{
    const QByteArray nativePath = QFile::encodeName(path);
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

void SaveTemperatureMask(const QString &path, const TemperatureTableModel &table)
{
    RequireWritableTarget(path);
    QSaveFile file(path);
    // A folder the user may not create files in still lets an existing
    // writable file be overwritten in place, as it always could be; the
    // file is then not replaced as a whole.
    file.setDirectWriteFallback(true);
    RequireIoSuccess([&file] { return file.open(QIODevice::WriteOnly); });
    WriteMaskFile(file, [&table](uint8_t grey) { return table.text(grey); });
    RequireIoSuccess([&file] { return file.commit(); });
}

void LoadTemperatureMask(QIODevice &device, TemperatureTableModel &table)
{
    // Of the lines that reach a grey level only the last one stays, so each
    // line's bytes are only kept until the next line of its grey level, and
    // the table gets the last ones, decoded, at the end.
    std::array<QByteArray, TemperatureTableModel::kGreyLevels> lastLine;
    std::array<bool, TemperatureTableModel::kGreyLevels> reached{};
    const auto applyLines = [&] {
        for (size_t grey = 0; grey < lastLine.size(); ++grey) {
            if (reached[grey])
                table.setText(static_cast<uint8_t>(grey), FromMaskBytes(lastLine[grey]));
        }
    };
    try {
        ReadMaskLines(device, [&](int64_t k, QByteArrayView bytes) {
            const auto grey = static_cast<size_t>(k % TemperatureTableModel::kGreyLevels);
            // Resizing keeps the buffer, so after the first round this costs no allocation.
            lastLine[grey].resize(bytes.size());
            if (!bytes.isEmpty())
                std::memcpy(lastLine[grey].data(), bytes.data(), size_t(bytes.size()));
            reached[grey] = true;
        });
    } catch (...) {
        // The lines read before the failure stay in the table.
        applyLines();
        throw;
    }
    applyLines();
}
