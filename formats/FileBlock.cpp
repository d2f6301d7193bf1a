/*
 * Supplies ranges of bytes as shared pointers that each release their own kind of memory: an
 * anonymous mapping, a guarded file mapping or a shared byte array. BytesInPlace picks the source
 * and falls back on ReadFileBlock, which fills a block from FreshBlock.
 */
#include "formats/FileBlock.h"

#include "formats/GuardedMapping.h"
#include "model/IoFailure.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <cstddef>
#include <cerrno>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

std::shared_ptr<char> FreshBlock(qint64 size)
{
    // mmap refuses a length of zero, so an empty block still gets one byte.
    const size_t length = size_t(std::max<qint64>(size, 1));
    void *memory = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    // Only a hint: its result is ignored, and the block works with ordinary pages too.
    madvise(memory, length, MADV_HUGEPAGE);
    return std::shared_ptr<char>(static_cast<char *>(memory), [length](char *first) { munmap(first, length); });
}

std::shared_ptr<const char> ReadFileBlock(QFile &file, qint64 offset, qint64 size)
{
    const std::shared_ptr<char> block = FreshBlock(size);
    for (qint64 done = 0; done < size;) {
        // pread may deliver less than asked: after 6 of 10 bytes the next round asks for 4,
        // starting 6 further on. The file's own position does not move.
        const ssize_t got = pread(file.handle(), block.get() + done, size_t(size - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowIoFailure(errno);
        if (got == 0)
            return nullptr;
        done += got;
    }
    return block;
}

std::shared_ptr<const char> BytesInPlace(QIODevice &device, qint64 offset, qint64 size, HandedOutMappings &handedOut)
{
    if (offset < 0 || size < 0)
        return nullptr;
    if (auto *file = qobject_cast<QFile *>(&device); file && file->handle() >= 0) {
        if (const std::shared_ptr<const GuardedMapping> mapping = GuardedMapping::Map(*file, offset, size)) {
            handedOut.add(mapping);
            // Points at the data but shares ownership of the mapping, which therefore lasts as
            // long as the pointer's last copy.
            return std::shared_ptr<const char>(mapping, mapping->data());
        }
        return ReadFileBlock(*file, offset, size);
    }
    const auto *buffer = qobject_cast<const QBuffer *>(&device);
    if (!buffer || offset + size > buffer->data().size())
        return nullptr;
    // The buffer's bytes are shared, not copied: a copy of the array keeps
    // them however its owner changes it afterwards.
    const QByteArray bytes = buffer->data();
    if (quintptr(bytes.constData()) % alignof(std::max_align_t) != 0)
        return nullptr;
    // The deleter frees nothing itself; its captured array keeps the bytes alive.
    return std::shared_ptr<const char>(bytes.constData() + offset, [bytes](const char *) {});
}
