#pragma once

// A plain model of the mask file's reading rules, written byte by byte so
// that the fuzz targets and the regression test can hold the real reader
// to it, and the way the round-trip target turns its input into 256 entries.
// Header-only so that the normal test build can use it without the fuzz tree.

#include <QByteArray>
#include <QList>

namespace MaskModel {

// The lines a reader must deliver for `file`: the data stops at the first
// Ctrl-Z; CR or CR LF ends a line, a lone LF is text; a last line without
// an end counts; a line end at the very end starts no further line.
inline QList<QByteArray> Lines(const QByteArray &file)
{
    const qsizetype ctrlZ = file.indexOf('\x1a');
    const QByteArray data = ctrlZ < 0 ? file : file.left(ctrlZ);
    QList<QByteArray> lines;
    qsizetype pos = 0;
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\r', pos);
        if (end < 0)
            end = data.size();
        lines.append(data.mid(pos, end - pos));
        pos = end;
        if (pos < data.size())
            ++pos;                                  // the CR
        if (pos < data.size() && data[pos] == '\n')
            ++pos;                                  // and an LF right after it
    }
    return lines;
}

// 256 entries as bytes from any input: each entry is a length byte and that
// many bytes, a length byte of 255 being followed by a 16-bit little-endian
// length for a long entry. Entries past the end of the input are empty.
inline QList<QByteArray> EntriesFrom(const QByteArray &input)
{
    QList<QByteArray> entries;
    qsizetype pos = 0;
    auto take = [&](qsizetype count) {
        const QByteArray part = input.mid(pos, count);
        pos += part.size();
        return part;
    };
    while (entries.size() < 256) {
        const QByteArray lengthByte = take(1);
        qsizetype length = lengthByte.isEmpty() ? 0 : uchar(lengthByte[0]);
        if (length == 255) {
            const QByteArray wide = take(2);
            length = wide.size() == 2 ? uchar(wide[0]) | uchar(wide[1]) << 8 : 0;
        }
        entries.append(take(length));
    }
    return entries;
}

// The file a writer must produce for `entries`: every entry unchanged,
// each followed by CR LF.
inline QByteArray FileOf(const QList<QByteArray> &entries)
{
    QByteArray file;
    for (const QByteArray &entry : entries)
        file += entry + "\r\n";
    return file;
}

} // namespace MaskModel
