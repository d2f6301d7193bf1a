#pragma once

#include "temperature/IoFailure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <cerrno>
#include <cstdint>
#include <cstring>

// The reading rules of the temperature mask file, for data that arrives in
// pieces: the data ends at the first Ctrl-Z; CR or CR LF ends a line, a
// lone LF is text; a last line without a line end is a line; a line end at
// the very end starts no further line.

namespace MaskLines {

constexpr char kCtrlZ = 0x1A;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr qint64 kPieceSize = qint64(1) << 20;

// Cuts the pieces into lines and calls line(k, bytes, inPiece) for each,
// k counting from 0. With inPiece the bytes lie in the piece just fed and
// stay valid until the next piece is read; otherwise (a line that spans
// pieces) they are valid only during the call.
template <class LineFn>
class Splitter
{
public:
    explicit Splitter(LineFn &line) : m_line(line) {}

    // False once a Ctrl-Z has ended the data.
    bool feed(QByteArrayView piece)
    {
        if (m_ended)
            return false;
        const char *p = piece.data();
        const char *end = p + piece.size();
        bool ctrlZ = false;
        if (const void *found = std::memchr(p, kCtrlZ, size_t(piece.size()))) {
            end = static_cast<const char *>(found);
            ctrlZ = true;
        }
        if (m_skipLineFeed && p < end) {
            if (*p == kLineFeed)
                ++p;
            m_skipLineFeed = false;
        }
        while (p < end) {
            const auto *carriageReturn = static_cast<const char *>(std::memchr(p, kCarriageReturn, size_t(end - p)));
            if (!carriageReturn) {
                m_pending.append(p, end - p);
                break;
            }
            endLine(p, carriageReturn);
            p = carriageReturn + 1;
            if (p == end)
                m_skipLineFeed = true;   // its LF may start the next piece
            else if (*p == kLineFeed)
                ++p;
        }
        if (ctrlZ) {
            // What came before the Ctrl-Z is the last line, if anything did.
            if (!m_pending.isEmpty())
                endLine(nullptr, nullptr);
            m_ended = true;
        }
        return !m_ended;
    }

    // The end of the file.
    void finish()
    {
        if (!m_ended && !m_pending.isEmpty())
            endLine(nullptr, nullptr);
    }

private:
    void endLine(const char *begin, const char *end)
    {
        if (m_pending.isEmpty()) {
            m_line(m_count++, QByteArrayView(begin, end), true);
            return;
        }
        m_pending.append(begin, end - begin);
        m_line(m_count++, QByteArrayView(m_pending), false);
        m_pending.resize(0);
    }

    LineFn &m_line;
    QByteArray m_pending;   // the start of a line that spans pieces
    int64_t m_count = 0;
    bool m_skipLineFeed = false;
    bool m_ended = false;
};

// Reads the device in pieces of at most kPieceSize bytes into one buffer,
// feeds each to the splitter and then calls afterPiece(), before the buffer
// is filled again. Throws Failure on a read error.
template <class LineFn, class AfterPiece>
void Read(QIODevice &device, LineFn &line, AfterPiece afterPiece)
{
    Splitter<LineFn> splitter(line);
    // A small file needs no piece of the full size.
    const qint64 left = device.isSequential() ? 0 : device.size() - device.pos();
    QByteArray piece(left > 0 ? qMin(left + 1, kPieceSize) : kPieceSize, Qt::Uninitialized);
    for (;;) {
        errno = 0;
        const qint64 count = device.read(piece.data(), piece.size());
        if (count < 0)
            ThrowIoFailure(errno);
        if (count == 0)
            break;
        const bool more = splitter.feed(QByteArrayView(piece.constData(), count));
        afterPiece();
        if (!more)
            return;
    }
    splitter.finish();
}

} // namespace MaskLines
