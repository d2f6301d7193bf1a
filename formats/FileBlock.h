#pragma once

#include <QtGlobal>
#include <memory>

class QFile;

// Memory for a whole matrix, straight from the system and in huge pages
// where it grants them, so that filling it costs little beyond the writes.
// Throws std::bad_alloc.
std::shared_ptr<char> FreshBlock(qint64 size);

// A range of an open file's bytes read into a fresh block: a matrix stored
// as this machine's floats is used where it was read to. Read, not mapped,
// since a mapped file that shrinks under its reader ends the program with
// SIGBUS. Null when the file ends before the range does; throws Failure on
// a read error.
std::shared_ptr<const char> ReadFileBlock(QFile &file, qint64 offset, qint64 size);
