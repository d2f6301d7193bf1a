#include "temperature/MaskTransfer.h"

#include "temperature/IoFailure.h"
#include "temperature/MaskFile.h"
#include "temperature/MaskLineSplitter.h"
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
    RequireDeviceSuccess(file, [&file] { return file.open(QIODevice::WriteOnly); });
    WriteMaskFile(file, [&table](uint8_t grey) { return table.text(grey); });
    RequireDeviceSuccess(file, [&file] { return file.commit(); });
}

void LoadTemperatureMask(QIODevice &device, TemperatureTableModel &table)
{
    // Of the lines that reach a grey level only the last one stays. So of
    // the lines in one read piece only the last 256 are reported, a line in
    // the read buffer is only noted, and copied when the buffer is about to
    // be refilled; only the last line of each grey level is decoded and put
    // into the grid.
    std::array<QByteArray, 256> lastLine;
    std::array<QByteArrayView, 256> lastInPiece;
    std::array<bool, 256> inPiece{};
    std::array<bool, 256> reached{};
    const auto keep = [&](size_t grey, QByteArrayView bytes) {
        // Resizing keeps the buffer, so this costs no allocation.
        lastLine[grey].resize(bytes.size());
        if (!bytes.isEmpty())
            std::memcpy(lastLine[grey].data(), bytes.data(), size_t(bytes.size()));
    };
    auto line = [&](int64_t k, QByteArrayView bytes, bool bytesInPiece) {
        const auto grey = static_cast<size_t>(k % 256);
        reached[grey] = true;
        inPiece[grey] = bytesInPiece;
        if (bytesInPiece)
            lastInPiece[grey] = bytes;
        else
            keep(grey, bytes);
    };
    const auto keepNoted = [&] {
        for (size_t grey = 0; grey < 256; ++grey) {
            if (inPiece[grey])
                keep(grey, lastInPiece[grey]);
            inPiece[grey] = false;
        }
    };
    const auto applyLines = [&] {
        for (int grey = 0; grey <= 255; ++grey) {
            if (reached[grey])
                table.setText(static_cast<uint8_t>(grey), FromMaskBytes(lastLine[grey]));
        }
    };
    try {
        MaskLines::Read(device, line, keepNoted, 256);
    } catch (...) {
        // The lines read before the failure stay in the table.
        applyLines();
        throw;
    }
    applyLines();
}
