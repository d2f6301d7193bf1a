#include "temperature/MaskFile.h"

#include "temperature/IoFailure.h"
#include "temperature/MaskLineSplitter.h"

#include <QFileDevice>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>

namespace {

const char kCodePage[] = "windows-1252";

QStringDecoder MakeDecoder()
{
    return QStringDecoder(kCodePage, QStringConverter::Flag::Stateless);
}

// One character at a time, for an entry the code page cannot hold whole.
QByteArray ToMaskBytesWithReplacement(const QString &entry)
{
    QByteArray bytes;
    bytes.reserve(entry.size());
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const qsizetype length =
            entry.at(i).isHighSurrogate() && i + 1 < entry.size() && entry.at(i + 1).isLowSurrogate() ? 2 : 1;
        QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
        const QByteArray encoded = encoder(QStringView(entry).mid(i, length));
        bytes.append(encoder.hasError() || encoded.size() != 1 ? QByteArray("?") : encoded);
        i += length - 1;
    }
    return bytes;
}

} // namespace

QByteArray ToMaskBytes(const QString &entry)
{
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder(entry);
    // The codec writes a character it cannot hold as Ctrl-Z, which would end
    // the data when the file is read again; such a character becomes "?".
    if (encoder.hasError())
        return ToMaskBytesWithReplacement(entry);
    return bytes;
}

QString FromMaskBytes(const QByteArray &bytes)
{
    QStringDecoder decoder = MakeDecoder();
    return decoder(bytes);
}

void WriteMaskFile(QIODevice &device, const std::function<QString(uint8_t grey)> &entry)
{
    QByteArray data;
    for (int grey = 0; grey <= 255; ++grey) {
        data += ToMaskBytes(entry(static_cast<uint8_t>(grey)));
        data += "\r\n";
    }
    errno = 0;
    if (device.write(data) != data.size())
        ThrowIoFailure(errno);
    // A file device holds back what it was given; the write error shows on flushing.
    if (auto *file = qobject_cast<QFileDevice *>(&device)) {
        errno = 0;
        if (!file->flush())
            ThrowIoFailure(errno);
    }
}

void ReadMaskLines(QIODevice &device, const std::function<void(int64_t k, QByteArrayView bytes)> &line)
{
    auto eachLine = [&line](int64_t k, QByteArrayView bytes, bool) { line(k, bytes); };
    MaskLines::Read(device, eachLine, [] {});
}

void ReadMaskFile(QIODevice &device, const std::function<void(int64_t k, const QString &text)> &line)
{
    QStringDecoder decoder = MakeDecoder();
    ReadMaskLines(device, [&](int64_t k, QByteArrayView bytes) { line(k, decoder(bytes)); });
}
