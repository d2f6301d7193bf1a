#pragma once

#include <QtGlobal>
#include <memory>

class QFile;
class QIODevice;

// A range of an open file's bytes mapped into memory read-only and read
// ahead at once: a matrix stored as this machine's floats is used where it
// lies instead of being copied. Unmapped when the last holder lets go.
// Throws Failure when the range cannot be mapped.
std::shared_ptr<const char> MapBytes(QFile &file, qint64 offset, qint64 size);

// The same for a device: a file's range mapped, a buffer's range shared
// where it lies (aligned as a mapping is, for any type). Null when the
// device is neither, or a buffer's bytes do not reach or are not aligned.
std::shared_ptr<const char> DeviceBytes(QIODevice &device, qint64 offset, qint64 size);
