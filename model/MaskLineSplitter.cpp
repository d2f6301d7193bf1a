#include "model/MaskLineSplitter.h"

#include "model/Failure.h"

#include <cstring>
#include <utility>

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
// A line longer than this is no table entry: a file of one endless line
// (a device of zeros) would otherwise fill the memory.
constexpr qsizetype kLongestLine = qsizetype(16) << 20;

} // namespace

MaskLineSplitter::MaskLineSplitter(LineFn line)
    : m_line(std::move(line))
{
}

bool MaskLineSplitter::feed(QByteArrayView piece)
{
    if (m_ended)
        return false;
    const char *p = piece.data();
    const char *end = p + piece.size();
    if (const void *ctrlZ = std::memchr(p, kCtrlZ, size_t(piece.size()))) {
        end = static_cast<const char *>(ctrlZ);
        m_ended = true;
    }
    // The LF of a CR LF split between two pieces.
    if (m_afterCarriageReturn && p < end && *p == kLineFeed)
        ++p;
    m_afterCarriageReturn = false;
    while (p < end) {
        const auto *carriageReturn = static_cast<const char *>(std::memchr(p, kCarriageReturn, size_t(end - p)));
        if (!carriageReturn) {
            if (m_pending.size() + (end - p) > kLongestLine)
                throw Failure(QStringLiteral("Zeile %1 ist länger als 16 MiB und kein Eintrag einer Temperaturmaske")
                                  .arg(m_count + 1));
            m_pending.append(p, end - p);
            break;
        }
        endLine(QByteArrayView(p, carriageReturn));
        p = carriageReturn + 1;
        if (p == end)
            m_afterCarriageReturn = true;
        else if (*p == kLineFeed)
            ++p;
    }
    if (m_ended)
        finishLine();
    return !m_ended;
}

void MaskLineSplitter::finish()
{
    if (!m_ended)
        finishLine();
    m_ended = true;
}

void MaskLineSplitter::finishLine()
{
    // Nothing pending means the data was empty or stopped right after a line end.
    if (!m_pending.isEmpty())
        endLine({});
}

void MaskLineSplitter::endLine(QByteArrayView tail)
{
    if (m_pending.isEmpty()) {
        m_line(m_count++, tail);
        return;
    }
    m_pending.append(tail);
    m_line(m_count++, m_pending);
    // Keeps the buffer for the next line that spans pieces.
    m_pending.resize(0);
}
