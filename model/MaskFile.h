#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>

class QIODevice;

// The temperature mask file: 256 lines, one entry per grey level in
// ascending order, every line ended by CR LF, one byte per character in
// Windows-1252, nothing else.

// An entry as the bytes of the file, and back. Every byte 0x00-0xFF comes
// back as the same byte; a character the code page cannot hold is "?".
QByteArray ToMaskBytes(const QString &entry);
QString FromMaskBytes(QByteArrayView bytes);

// Writes the 256 entries that `entry` gives for the grey levels 0..255.
// Throws Failure with the German text of the error on a write failure.
void WriteMaskFile(QIODevice &device, const std::function<QString(uint8_t grey)> &entry);

// Reads a mask file by the reading rules (Ctrl-Z ends the data; CR or CR
// LF ends a line, a lone LF is text; a last line without an end is read;
// no empty line after a final line end; lines of any length) and calls
// `line` with the running line number k (0, 1, 2, ...) and the line's text.
// Linear in the size of the data. Throws Failure on a read error.
void ReadMaskFile(QIODevice &device, const std::function<void(int64_t k, const QString &text)> &line);

// The same reading rules on the bytes: `line` gets each line's bytes, which
// stay valid only during the call. The data is read in pieces of a bounded
// size, so only a line that spans pieces is copied.
void ReadMaskLines(QIODevice &device, const std::function<void(int64_t k, QByteArrayView bytes)> &line);
