/*
 * Hands out ranges of a file or of a memory buffer in place, each through a shared pointer whose
 * deleter holds what keeps the bytes alive.
 */
#include "formats/MappedBytes.h"

#include "model/IoFailure.h"

#include <QBuffer>
#include <QFile>
#include <cstddef>
#include <sys/mman.h>
#include <unistd.h>

std::shared_ptr<const char> MapBytes(QFile &file, qint64 offset, qint64 size)
{
    const qint64 page = sysconf(_SC_PAGESIZE);
    // mmap takes only offsets at a page boundary: with pages of 4096, offset 10000 maps from 8192
    // and the range begins 1808 bytes in. The deleter unmaps from that boundary, not from the
    // pointer handed out.
    const qint64 start = offset / page * page;
    const size_t length = size_t(offset - start + size);
    void *mapped = MAP_FAILED;
    RequireIoSuccess([&] {
        mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.handle(), start);
        return mapped != MAP_FAILED;
    });
    const char *first = static_cast<const char *>(mapped) + (offset - start);
    return std::shared_ptr<const char>(first, [mapped, length](const char *) { munmap(mapped, length); });
}

std::shared_ptr<const char> DeviceBytes(QIODevice &device, qint64 offset, qint64 size)
{
    if (auto *file = qobject_cast<QFile *>(&device); file && file->handle() >= 0)
        return MapBytes(*file, offset, size);
    const auto *buffer = qobject_cast<const QBuffer *>(&device);
    if (!buffer || offset < 0 || size < 0 || offset + size > buffer->data().size())
        return nullptr;
    // The buffer's bytes are shared, not copied: a copy of the array keeps
    // them however its owner changes it afterwards.
    const QByteArray bytes = buffer->data();
    // Tests the array's start; as in a mapping, the offset's own alignment is up to the caller.
    if (quintptr(bytes.constData()) % alignof(std::max_align_t) != 0)
        return nullptr;
    return std::shared_ptr<const char>(bytes.constData() + offset, [bytes](const char *) {});
}
