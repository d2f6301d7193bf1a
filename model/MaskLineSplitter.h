#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <functional>

// The reading rules of the temperature mask file, for data that arrives in
// pieces: the data ends at the first Ctrl-Z; CR or CR LF ends a line, a
// lone LF is text; a last line without a line end is a line; a line end at
// the very end starts no further line.
//
// Each line is reported with its number k, counting from 0, and its bytes,
// valid only during the call. Only a line that spans pieces is copied, so
// memory stays at one piece plus the longest such line; a line longer than
// 16 MiB throws Failure.
class MaskLineSplitter
{
public:
    using LineFn = std::function<void(int64_t k, QByteArrayView bytes)>;

    explicit MaskLineSplitter(LineFn line);

    // Cuts the next piece into lines. False once a Ctrl-Z has ended the data.
    bool feed(QByteArrayView piece);

    // The end of the data: reports a last line without a line end.
    void finish();

private:
    void endLine(QByteArrayView tail);
    // What is pending at the end of the data is its last line.
    void finishLine();

    LineFn m_line;
    QByteArray m_pending;              // the start of a line that spans pieces
    int64_t m_count = 0;
    bool m_afterCarriageReturn = false; // a piece ended right after a CR
    bool m_ended = false;
};
