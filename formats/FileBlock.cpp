#include "formats/FileBlock.h"

#include "model/IoFailure.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

std::shared_ptr<char> FreshBlock(qint64 size)
{
    const size_t length = size_t(std::max<qint64>(size, 1));
    void *memory = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    madvise(memory, length, MADV_HUGEPAGE);
    return std::shared_ptr<char>(static_cast<char *>(memory), [length](char *first) { munmap(first, length); });
}

std::shared_ptr<const char> ReadFileBlock(QFile &file, qint64 offset, qint64 size)
{
    const std::shared_ptr<char> block = FreshBlock(size);
    for (qint64 done = 0; done < size;) {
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
