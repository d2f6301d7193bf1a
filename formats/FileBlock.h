#pragma once

#include <QtGlobal>
#include <memory>

class HandedOutMappings;
class QFile;
class QIODevice;

// Memory for a whole matrix, straight from the system and in huge pages
// where it grants them, so that filling it costs little beyond the writes.
// Throws std::bad_alloc.
std::shared_ptr<char> FreshBlock(qint64 size);

// A range of an open file's bytes read into a fresh block. Null when the
// file ends before the range does; throws Failure on a read error.
std::shared_ptr<const char> ReadFileBlock(QFile &file, qint64 offset, qint64 size);

// A range of a device's bytes for a matrix stored as this machine's floats
// to be used where it lies: a file's range mapped under a guard (the
// mapping added to `handedOut`, so that the reader can refuse a frame
// whose file shrank meanwhile) or, when too many are mapped already, read
// into a fresh block; a buffer's range shared where it lies (aligned as a
// mapping is, for any type). Null when the device is neither, the file
// ends before the range does, or a buffer's bytes do not reach or are not
// aligned: the caller reads the bytes its own way. Throws std::bad_alloc
// and Failure.
std::shared_ptr<const char> BytesInPlace(QIODevice &device, qint64 offset, qint64 size, HandedOutMappings &handedOut);
