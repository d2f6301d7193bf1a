#pragma once

#include "temperature/IoFailure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The reading rules of the temperature mask file, for data that arrives in
// pieces: the data ends at the first Ctrl-Z; CR or CR LF ends a line, a
// lone LF is text; a last line without a line end is a line; a line end at
// the very end starts no further line.

namespace MaskLines {

constexpr char kCtrlZ = 0x1A;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr qint64 kPieceSize = qint64(1) << 20;

// The number of CR bytes in [p, end). For a big file the loader spends
// most of its time here, and compilers turn std::count into slow code or
// none at all, so it counts 16 bytes at a time in byte-wide counters.
inline qint64 CountCarriageReturns(const char *p, const char *end)
{
    qint64 total = 0;
#if defined(__SSE2__)
    const __m128i carriageReturn = _mm_set1_epi8(kCarriageReturn);
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        // A byte-wide counter holds up to 255 hits.
        const qint64 blocks = std::min<qint64>((end - p) / 16, 255);
        __m128i counts = zero;
        for (qint64 i = 0; i < blocks; ++i, p += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(block, carriageReturn));
        }
        const __m128i sums = _mm_sad_epu8(counts, zero);
        total += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    }
#endif
    for (; p < end; ++p)
        total += *p == kCarriageReturn ? 1 : 0;
    return total;
}

// Cuts the pieces into lines and calls line(k, bytes, inPiece) for each,
// k counting from 0. With inPiece the bytes lie in the piece just fed and
// stay valid until the next piece is read; otherwise (a line that spans
// pieces) they are valid only during the call.
//
// A caller that needs only the last keepLast lines of those that end in one
// piece (the table load: every 256 lines in a row overwrite all grey
// levels) may pass keepLast; the earlier ones are then only counted, which
// costs far less than finding each of them.
template <class LineFn>
class Splitter
{
public:
    explicit Splitter(LineFn &line, qint64 keepLast = -1) : m_line(line), m_keepLast(keepLast) {}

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
        bool counted = false;
        while (p < end) {
            // Once per piece, after a line that spans pieces, which is always reported.
            if (!counted && m_pending.isEmpty()) {
                p = skipUnneededLines(p, end);
                counted = true;
            }
            const auto *carriageReturn = static_cast<const char *>(std::memchr(p, kCarriageReturn, size_t(end - p)));
            if (!carriageReturn) {
                m_pending.append(p, end - p);
                break;
            }
            endLine(p, carriageReturn);
            p = afterLineEnd(carriageReturn, end);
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
    // Where the next line starts after the CR that ends a line.
    const char *afterLineEnd(const char *carriageReturn, const char *end)
    {
        const char *p = carriageReturn + 1;
        if (p == end)
            m_skipLineFeed = true;   // its LF may start the next piece
        else if (*p == kLineFeed)
            ++p;
        return p;
    }

    // From a line start: counts the lines before the last keepLast that end
    // in [p, end) and returns the start of the first line still wanted.
    const char *skipUnneededLines(const char *p, const char *end)
    {
        if (m_keepLast < 0)
            return p;
        const qint64 lineEnds = CountCarriageReturns(p, end);
        if (lineEnds <= m_keepLast)
            return p;
        const char *carriageReturn = end;
        for (qint64 i = 0; i <= m_keepLast; ++i)
            carriageReturn = static_cast<const char *>(memrchr(p, kCarriageReturn, size_t(carriageReturn - p)));
        m_count += lineEnds - m_keepLast;
        return afterLineEnd(carriageReturn, end);
    }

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
    const qint64 m_keepLast;
    QByteArray m_pending;   // the start of a line that spans pieces
    int64_t m_count = 0;
    bool m_skipLineFeed = false;
    bool m_ended = false;
};

// Reads the device in pieces of at most kPieceSize bytes into one buffer,
// feeds each to the splitter and then calls afterPiece(), before the buffer
// is filled again. Throws Failure on a read error.
template <class LineFn, class AfterPiece>
void Read(QIODevice &device, LineFn &line, AfterPiece afterPiece, qint64 keepLast = -1)
{
    Splitter<LineFn> splitter(line, keepLast);
    // A small file needs no piece of the full size.
    const qint64 left = device.isSequential() ? 0 : device.size() - device.pos();
    QByteArray piece(left > 0 ? qMin(left + 1, kPieceSize) : kPieceSize, Qt::Uninitialized);
    for (;;) {
        errno = 0;
        const qint64 count = device.read(piece.data(), piece.size());
        const int error = errno;
        if (count < 0)
            ThrowDeviceFailure(device, error);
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
