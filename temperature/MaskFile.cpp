/*
 * Converts between table entries and the lines of a mask file. Writing builds 256 lines in memory
 * and sends them in one call, while reading lets MaskLines cut the lines and passes them on as
 * they are found.
 */
#include "temperature/MaskFile.h"

#include "temperature/IoFailure.h"
#include "temperature/MaskLineSplitter.h"
#include "temperature/Windows1252.h"

#include <QFileDevice>

QByteArray ToMaskBytes(const QString &entry)
{
    return ToWindows1252(entry);
}

QString FromMaskBytes(const QByteArray &bytes)
{
    return FromWindows1252(bytes);
}

void WriteMaskFile(QIODevice &device, const std::function<QString(uint8_t grey)> &entry)
{
    QByteArray data;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never leave the loop.
    for (int grey = 0; grey <= 255; ++grey) {
        data += ToMaskBytes(entry(static_cast<uint8_t>(grey)));
        data += "\r\n";
    }
    RequireDeviceSuccess(device, [&] { return device.write(data) == data.size(); });
    // A file device holds back what it was given; the write error shows on flushing.
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        RequireDeviceSuccess(device, [file] { return file->flush(); });
}

void ReadMaskLines(QIODevice &device, const std::function<void(int64_t k, QByteArrayView bytes)> &line)
{
    // Drops the flag for how long the bytes last, so a callback must copy what it keeps.
    auto eachLine = [&line](int64_t k, QByteArrayView bytes, bool) { line(k, bytes); };
    MaskLines::Read(device, eachLine, [] {});
}

void ReadMaskFile(QIODevice &device, const std::function<void(int64_t k, const QString &text)> &line)
{
    ReadMaskLines(device, [&](int64_t k, QByteArrayView bytes) { line(k, FromWindows1252(bytes)); });
}
