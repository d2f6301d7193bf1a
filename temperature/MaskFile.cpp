#include "temperature/MaskFile.h"

#include "temperature/IoFailure.h"

#include <QFileDevice>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <cstring>

namespace {

const char kCodePage[] = "windows-1252";
constexpr char kCtrlZ = 0x1A;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr qint64 kPieceSize = qint64(1) << 20;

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

// Cuts data that arrives in pieces into lines by the reading rules.
class MaskLineSplitter
{
public:
    explicit MaskLineSplitter(const std::function<void(int64_t, QByteArrayView)> &line) : m_line(line) {}

    // Takes the next piece of the data; false once a Ctrl-Z has ended it.
    bool feed(QByteArrayView piece)
    {
        if (m_ended)
            return false;
        const char *p = piece.data();
        const char *end = p + piece.size();
        if (const void *ctrlZ = std::memchr(p, kCtrlZ, size_t(piece.size()))) {
            end = static_cast<const char *>(ctrlZ);
            m_ended = true;
        }
        if (m_skipLineFeed && p < end) {
            if (*p == kLineFeed)
                ++p;
            m_skipLineFeed = false;
        }
        while (p < end) {
            const auto *cr = static_cast<const char *>(std::memchr(p, kCarriageReturn, size_t(end - p)));
            if (!cr) {
                m_pending.append(p, end - p);
                break;
            }
            endLine(QByteArrayView(p, cr));
            p = cr + 1;
            if (p == end)
                m_skipLineFeed = true;   // the LF may start the next piece
            else if (*p == kLineFeed)
                ++p;
        }
        if (m_ended)
            finish();
        return !m_ended;
    }

    // The end of the data: a last line without a line end is still a line.
    void finish()
    {
        if (!m_pending.isEmpty())
            endLine(QByteArrayView());
    }

private:
    void endLine(QByteArrayView tail)
    {
        if (m_pending.isEmpty()) {
            m_line(m_count++, tail);
            return;
        }
        m_pending.append(tail);
        m_line(m_count++, m_pending);
        m_pending.resize(0);
    }

    const std::function<void(int64_t, QByteArrayView)> &m_line;
    QByteArray m_pending;   // the start of a line that spans pieces
    int64_t m_count = 0;
    bool m_skipLineFeed = false;
    bool m_ended = false;
};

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
    MaskLineSplitter splitter(line);
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    for (;;) {
        errno = 0;
        const qint64 count = device.read(piece.data(), piece.size());
        if (count < 0)
            ThrowIoFailure(errno);
        if (count == 0)
            break;
        if (!splitter.feed(QByteArrayView(piece.constData(), count)))
            return;
    }
    splitter.finish();
}

void ReadMaskFile(QIODevice &device, const std::function<void(int64_t k, const QString &text)> &line)
{
    QStringDecoder decoder = MakeDecoder();
    ReadMaskLines(device, [&](int64_t k, QByteArrayView bytes) { line(k, decoder(bytes)); });
}
