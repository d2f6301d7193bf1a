#pragma once

#include <QString>
#include <QStringDecoder>
#include <QtGlobal>
#include <string>
#include <string_view>

class QIODevice;

// The lines of a text file, read from a device a piece at a time: UTF-8
// with or without a byte-order mark, or UTF-16 of either byte order with
// one (turned into UTF-8 on the way). Lines end in LF or CR LF; a last
// line without an end counts. Memory stays at one piece plus the longest
// line.
class TextLines
{
public:
    explicit TextLines(QIODevice &device);

    // The next line without its end, valid until the next call; false at
    // the end of the data. Throws Failure on a read error.
    bool next(std::string_view &line);
    // The number of the line last returned, from 1.
    qint64 number() const { return m_number; }

private:
    // Reads the next piece behind what is left of the buffer; false at the end.
    bool refill();
    qint64 readRaw(char *into, qint64 size);
    // Decodes UTF-16 bytes onto the end of the buffer; `last` for the
    // data's end.
    void appendUtf8(QByteArrayView utf16, bool last);

    QIODevice &m_device;
    std::string m_buffer;
    size_t m_begin = 0;   // the first byte not yet returned
    size_t m_end = 0;     // behind the last byte read
    bool m_atEnd = false;
    bool m_started = false;
    bool m_utf16 = false;
    QStringDecoder m_decoder;
    QByteArray m_raw;
    QString m_heldSurrogate;
    qint64 m_number = 0;
};
