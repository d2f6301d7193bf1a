/*
 * Hands libtiff a set of callbacks that turn its file operations into calls on a QIODevice. The
 * device's address travels as libtiff's opaque handle, and DeviceOf turns it back in the callbacks
 * that need it. The device must therefore outlive the returned tiff.
 */
#include "formats/TiffDevice.h"

#include <QIODevice>
#include <tiffio.h>

namespace {

QIODevice &DeviceOf(thandle_t handle)
{
    return *static_cast<QIODevice *>(handle);
}

tmsize_t ReadFrom(thandle_t handle, void *data, tmsize_t size)
{
    return tmsize_t(DeviceOf(handle).read(static_cast<char *>(data), qint64(size)));
}

tmsize_t WriteTo(thandle_t handle, void *data, tmsize_t size)
{
    return tmsize_t(DeviceOf(handle).write(static_cast<const char *>(data), qint64(size)));
}

// Offsets before the start, and when reading also those past the end, give -1, libtiff's sign of a
// failed seek.
toff_t SeekIn(thandle_t handle, toff_t offset, int whence)
{
    QIODevice &device = DeviceOf(handle);
    qint64 target = qint64(offset);
    if (whence == SEEK_CUR)
        target += device.pos();
    else if (whence == SEEK_END)
        target += device.size();
    // Reading, nothing lies behind the end (a buffer would warn of it on
    // standard error).
    if (target < 0 || (!device.isWritable() && target > device.size()))
        return toff_t(-1);
    return device.seek(target) ? toff_t(device.pos()) : toff_t(-1);
}

// TIFFClose leaves the device open; it belongs to the caller.
int CloseNothing(thandle_t)
{
    return 0;
}

toff_t SizeOf(thandle_t handle)
{
    return toff_t(DeviceOf(handle).size());
}

// Zero tells libtiff that no mapping exists, so it reads through ReadFrom.
int MapNothing(thandle_t, void **, toff_t *)
{
    return 0;
}

void UnmapNothing(thandle_t, void *, toff_t) {}

void Quiet(const char *, const char *, va_list) {}

} // namespace

tiff *OpenTiffOnDevice(QIODevice &device, const char *mode)
{
    // These handlers hold for the whole process, not just this tiff.
    TIFFSetErrorHandler(Quiet);
    TIFFSetWarningHandler(Quiet);
    return TIFFClientOpen("temperatures", mode, &device, ReadFrom, WriteTo, SeekIn, CloseNothing, SizeOf, MapNothing,
                          UnmapNothing);
}
