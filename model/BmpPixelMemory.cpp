/*
 * Provides the zeroed memory behind a QImage and ties its release to the image. Allocate picks
 * between a mapping and calloc by size, and the Block it returns records which one was used. That
 * Block travels with the image as the cleanup argument, so Release can free the memory the
 * matching way.
 */
#include "model/BmpPixelMemory.h"

#include "model/BmpStream.h"

#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

// Below this, plain calloc is as fast.
constexpr size_t kMappedFrom = size_t(2) << 20;

struct Block
{
    void *data = nullptr;
    size_t size = 0;
    bool mapped = false;
};

// QImage calls this when the last image sharing the pixels goes away.
void Release(void *info)
{
    auto *block = static_cast<Block *>(info);
#ifdef Q_OS_LINUX
    if (block->mapped)
        munmap(block->data, block->size);
    else
#endif
        std::free(block->data);
    delete block;
}

Block Allocate(size_t size, bool everyByteWritten)
{
#ifdef Q_OS_LINUX
    if (size >= kMappedFrom) {
        // Anonymous mappings start out zeroed, as calloc's memory does, so callers see the same
        // contents either way.
        void *data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (data == MAP_FAILED)
            return {};
        if (everyByteWritten) {
            // Hints only: without them the pages come on first touch.
            madvise(data, size, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
            madvise(data, size, MADV_POPULATE_WRITE);
#endif
        }
        return {data, size, true};
    }
#else
    Q_UNUSED(everyByteWritten);
#endif
    return {std::calloc(size, 1), size, false};
}

} // namespace

QImage AllocatePixels(qint64 width, qint64 height, qint64 bytesPerLine, QImage::Format format,
                      bool everyByteWritten)
{
    auto *block = new Block(Allocate(size_t(bytesPerLine) * size_t(height), everyByteWritten));
    if (!block->data) {
        delete block;
        throw BitmapOutOfMemory(width, height);
    }
    QImage image(static_cast<uchar *>(block->data), int(width), int(height), bytesPerLine, format, Release, block);
    // A null image has not taken over the block, so it is released by hand.
    if (image.isNull()) {
        Release(block);
        throw BitmapOutOfMemory(width, height);
    }
    return image;
}
