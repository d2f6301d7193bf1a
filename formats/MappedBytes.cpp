#include "formats/MappedBytes.h"

#include "model/IoFailure.h"

#include <QFile>
#include <sys/mman.h>
#include <unistd.h>

std::shared_ptr<const char> MapBytes(QFile &file, qint64 offset, qint64 size)
{
    const qint64 page = sysconf(_SC_PAGESIZE);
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
