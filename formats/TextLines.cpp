#include "formats/TextLines.h"

#include "model/Failure.h"

#include <QIODevice>
#include <cstring>

namespace {
// Read a piece of up to this size at a time into a buffer that starts at
// this size and grows only for a longer line.
constexpr size_t kPiece = size_t(1) << 16;
}

TextLines::TextLines(QIODevice &device) : m_device(device)
{
    m_buffer.resize(2 * kPiece);
}

qint64 TextLines::readRaw(char *into, qint64 size)
{
    const qint64 got = m_device.read(into, size);
    if (got < 0)
        throw Failure(QStringLiteral("Die Datei kann nicht gelesen werden"));
    return got;
}

bool TextLines::refill()
{
    if (m_atEnd)
        return false;
    // What is left moves to the front; a line longer than the buffer's
    // free half makes the buffer grow.
    const size_t left = m_end - m_begin;
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, left);
    m_begin = 0;
    m_end = left;
    if (m_buffer.size() - m_end < kPiece)
        m_buffer.resize(m_buffer.size() * 2);

    if (!m_started) {
        m_started = true;
        // The byte-order mark, read in as many reads as a device that
        // hands out a few bytes at a time takes.
        char mark[3] = {};
        qint64 have = 0;
        for (qint64 got = 1; have < 3 && got > 0; have += got)
            got = readRaw(mark + have, 3 - have);
        qint64 kept = 0;   // bytes after the mark
        if (have >= 2 && (std::memcmp(mark, "\xFF\xFE", 2) == 0 || std::memcmp(mark, "\xFE\xFF", 2) == 0)) {
            m_utf16 = true;
            m_decoder = QStringDecoder(mark[0] == '\xFF' ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
            kept = 2;
        } else if (have == 3 && std::memcmp(mark, "\xEF\xBB\xBF", 3) == 0) {
            kept = 3;
        }
        if (have < 3 && !m_utf16) {
            // A file of fewer than three bytes.
            std::memcpy(m_buffer.data() + m_end, mark, size_t(have));
            m_end += size_t(have);
            m_atEnd = true;
            return have > 0;
        }
        if (m_utf16)
            appendUtf8(QByteArrayView(mark + kept, have - kept), false);
        else {
            std::memcpy(m_buffer.data() + m_end, mark + kept, size_t(have - kept));
            m_end += size_t(have - kept);
        }
    }

    if (!m_utf16) {
        const qint64 got = readRaw(m_buffer.data() + m_end, qint64(kPiece));
        m_end += size_t(got);
        m_atEnd = got == 0;
        return got > 0;
    }
    m_raw.resize(qsizetype(kPiece / 2));
    const qint64 got = readRaw(m_raw.data(), m_raw.size());
    m_atEnd = got == 0;
    appendUtf8(QByteArrayView(m_raw.constData(), got), m_atEnd);
    return got > 0;
}

void TextLines::appendUtf8(QByteArrayView utf16, bool last)
{
    // The first half of a surrogate pair waits for its second, which the
    // next read brings.
    QString text = m_heldSurrogate + QString(m_decoder.decode(utf16));
    m_heldSurrogate.clear();
    if (!last && !text.isEmpty() && text.back().isHighSurrogate()) {
        m_heldSurrogate = text.back();
        text.chop(1);
    }
    const QByteArray utf8 = text.toUtf8();
    if (m_buffer.size() - m_end < size_t(utf8.size()))
        m_buffer.resize(m_end + size_t(utf8.size()));
    std::memcpy(m_buffer.data() + m_end, utf8.constData(), size_t(utf8.size()));
    m_end += size_t(utf8.size());
}

bool TextLines::next(std::string_view &line)
{
    for (;;) {
        const char *begin = m_buffer.data() + m_begin;
        const void *newline = std::memchr(begin, '\n', m_end - m_begin);
        if (newline || (m_atEnd && m_begin < m_end)) {
            const char *stop = newline ? static_cast<const char *>(newline) : m_buffer.data() + m_end;
            m_begin = size_t(stop - m_buffer.data()) + (newline ? 1 : 0);
            if (stop != begin && stop[-1] == '\r')
                --stop;
            line = std::string_view(begin, size_t(stop - begin));
            ++m_number;
            return true;
        }
        if (m_atEnd)
            return false;
        refill();
    }
}
