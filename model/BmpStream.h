#pragma once

#include "model/Failure.h"

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// Reads a bitmap front to back from a device, counting bytes from the
// position the device had when the stream was made. Never seeks backwards,
// so sequential devices work too.
class BmpStream
{
public:
    explicit BmpStream(QIODevice &device);

    // Bytes from the first byte of the bitmap to the end of the device;
    // -1 when the device cannot tell (a sequential device).
    qint64 size() const { return m_size; }
    qint64 position() const { return m_position; }

    // Reads exactly `count` bytes; throws StreamReadError when the data
    // ends first.
    void read(void *into, qint64 count);
    // Reads up to `count` bytes and returns how many there were.
    qint64 readUpTo(void *into, qint64 count);
    // Reads from here to the end of the data, at most `limit` bytes.
    QByteArray readRest(qint64 limit);
    // Moves forward to `offset`; throws StreamReadError when the data ends
    // before it.
    void skipTo(qint64 offset);

private:
    QIODevice &m_device;
    qint64 m_size;
    qint64 m_position = 0;
};
