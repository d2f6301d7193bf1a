/*
 * Writes and reads mask files through a QIODevice, with RequireIoSuccess turning failed calls into
 * exceptions. Reading hands one reused buffer, piece by piece, to MaskLineSplitter, which cuts the
 * lines; ReadMaskFile only adds the decoding to text.
 */
#include "model/MaskFile.h"

#include "model/IoFailure.h"
#include "model/MaskLineSplitter.h"
#include "model/Windows1252.h"

#include <QFileDevice>

QByteArray ToMaskBytes(const QString &entry)
{
    return ToWindows1252(entry);
}

QString FromMaskBytes(QByteArrayView bytes)
{
    return FromWindows1252(bytes);
}

void WriteMaskFile(QIODevice &device, const std::function<QString(uint8_t grey)> &entry)
{
    QByteArray data;
    for (int grey = 0; grey <= 255; ++grey) {
        data += ToMaskBytes(entry(static_cast<uint8_t>(grey)));
        data += "\r\n";
    }
    // A short write counts as a failure too.
    RequireIoSuccess([&] { return device.write(data) == data.size(); });
    // A file device holds back what it was given; the write error shows on flushing.
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        RequireIoSuccess([file] { return file->flush(); });
}

namespace {

constexpr qint64 kPieceSize = qint64(1) << 20;

// A small file needs no piece of the full size.
qint64 PieceSize(const QIODevice &device)
{
    const qint64 left = device.isSequential() ? 0 : device.size() - device.pos();
    // With 100 bytes left the piece is 101 bytes. When nothing or an unknown amount is left it
    // gets the full size, because reading into an empty buffer would return 0 and pass for the end
    // of the data.
    return left > 0 ? qMin(left + 1, kPieceSize) : kPieceSize;
}

} // namespace

void ReadMaskLines(QIODevice &device, const std::function<void(int64_t k, QByteArrayView bytes)> &line)
{
    MaskLineSplitter splitter(line);
    QByteArray piece(PieceSize(device), Qt::Uninitialized);
    for (;;) {
        qint64 count = 0;
        RequireIoSuccess([&] {
            count = device.read(piece.data(), piece.size());
            return count >= 0;
        });
        if (count == 0) {
            splitter.finish();
            return;
        }
        // After a Ctrl-Z the splitter has already reported the last line, so finish is not needed.
        if (!splitter.feed(QByteArrayView(piece.constData(), count)))
            return;
    }
}

void ReadMaskFile(QIODevice &device, const std::function<void(int64_t k, const QString &text)> &line)
{
    ReadMaskLines(device, [&](int64_t k, QByteArrayView bytes) { line(k, FromMaskBytes(bytes)); });
}
