// The plain program bench_import measures the import against: it does the
// import's work the plain way, with nothing of Quendral in it. It maps the
// input, reads every value once (a binary matrix as it lies, a text matrix
// through std::from_chars), turns each into a grey level of a range given
// on the command line, and writes an 8-bit bitmap and a table of the
// import's size as durably as the import writes: each into a fresh file,
// synced, then renamed over its name.
//
//   import-reference binary <first byte> <width> <height> <lowest> <highest> <out.tm> <table bytes> <file> <out.bmp>...
//   import-reference text <width> <height> <lowest> <highest> <out.tm> <table bytes> <file> <out.bmp>...
//
// Each file and bitmap after the table are one input and its picture, all
// of the same size.
// Text is either "," between cells with "." as decimal point or ";" between
// cells with "," as decimal comma (the first ";" in the file decides); an
// empty cell has no temperature.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char *what)
{
    std::perror(what);
    std::exit(1);
}

const char *Map(const char *path, size_t &size)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0)
        Fail(path);
    size = size_t(info.st_size);
    void *mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapped == MAP_FAILED)
        Fail("mmap");
    close(fd);
    return static_cast<const char *>(mapped);
}

// Written without branches, so that the compiler turns the loop over a row
// into vector code.
uint8_t Level(float value, float lowest, float perDegree)
{
    const bool has = std::abs(value) <= 3.4e38f;
    const float level = std::min(std::max(((has ? value : lowest) - lowest) * perDegree + 0.5f, 0.0f), 254.0f);
    return has ? uint8_t(int(level)) : uint8_t(255);
}

void Put32(uint8_t *at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

int CreateFresh(const std::string &temporary)
{
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        Fail(temporary.c_str());
    return fd;
}

void WriteAll(int fd, const uint8_t *bytes, size_t size)
{
    for (size_t done = 0; done < size;) {
        const ssize_t written = write(fd, bytes + done, size - done);
        if (written <= 0)
            Fail("write");
        done += size_t(written);
    }
}

void SyncAndRename(int fd, const std::string &temporary, const std::string &path)
{
    if (fdatasync(fd) != 0 || close(fd) != 0 || rename(temporary.c_str(), path.c_str()) != 0)
        Fail(path.c_str());
}

void WriteDurably(const std::string &path, const uint8_t *bytes, size_t size)
{
    const std::string temporary = path + ".reference~";
    const int fd = CreateFresh(temporary);
    WriteAll(fd, bytes, size);
    SyncAndRename(fd, temporary, path);
}

// A bottom-up 8-bit grey bitmap of the values' levels (the top row first
// in `values`), filled and written about 1 MiB at a time through one
// buffer, then synced and renamed over `path`.
void WriteBitmap(const std::string &path, const float *values, long width, long height, float lowest, float highest)
{
    const long stride = (width + 3) / 4 * 4;
    const long offset = 14 + 40 + 256 * 4;
    uint8_t header[offset] = {};
    header[0] = 'B';
    header[1] = 'M';
    Put32(header + 2, uint32_t(offset + stride * height));
    Put32(header + 10, uint32_t(offset));
    Put32(header + 14, 40);
    Put32(header + 18, uint32_t(width));
    Put32(header + 22, uint32_t(height));
    header[26] = 1;
    header[28] = 8;
    Put32(header + 46, 256);
    for (int grey = 0; grey < 256; ++grey)
        Put32(header + 54 + 4 * grey, uint32_t(grey) * 0x010101u);

    const std::string temporary = path + ".reference~";
    const int fd = CreateFresh(temporary);
    WriteAll(fd, header, sizeof header);
    const float perDegree = highest > lowest ? 254.0f / (highest - lowest) : 0.0f;
    const long rowsPerPiece = std::max(1L, (1L << 20) / stride);
    std::unique_ptr<uint8_t[]> piece(new uint8_t[size_t(rowsPerPiece * stride)]);
    for (long first = 0; first < height; first += rowsPerPiece) {
        const long rows = std::min(rowsPerPiece, height - first);
        for (long i = 0; i < rows; ++i) {
            const float *row = values + (height - 1 - (first + i)) * width;
            uint8_t *line = piece.get() + i * stride;
            for (long x = 0; x < width; ++x)
                line[x] = Level(row[x], lowest, perDegree);
            std::memset(line + width, 0, size_t(stride - width));
        }
        WriteAll(fd, piece.get(), size_t(rows * stride));
    }
    SyncAndRename(fd, temporary, path);
}

// The cells of a text matrix in a row-major array of width · height floats.
std::unique_ptr<float[]> ParseText(const char *text, size_t size, long width, long height)
{
    const char *const end = text + size;
    const bool semicolons = std::find(text, end, ';') != end;
    const char separator = semicolons ? ';' : ',';
    std::unique_ptr<float[]> values(new float[size_t(width) * size_t(height)]);
    float *out = values.get();
    float *const last = out + width * height;
    const char *p = text;
    char cell[64];
    while (p < end && out < last) {
        float value = NAN;
        if (!semicolons) {
            // std::from_chars stops at the separator by itself.
            if (*p != separator && *p != '\n') {
                const std::from_chars_result result = std::from_chars(p, end, value);
                if (result.ec != std::errc())
                    Fail("a cell is no number");
                p = result.ptr;
            }
        } else {
            // A decimal comma is turned into a point in a copy of the cell.
            const char *cellEnd = p;
            while (cellEnd < end && *cellEnd != separator && *cellEnd != '\n')
                ++cellEnd;
            if (cellEnd != p) {
                const size_t length = std::min<size_t>(size_t(cellEnd - p), sizeof cell);
                std::memcpy(cell, p, length);
                std::replace(cell, cell + length, ',', '.');
                if (std::from_chars(cell, cell + length, value).ec != std::errc())
                    Fail("a cell is no number");
            }
            p = cellEnd;
        }
        *out++ = value;
        ++p;   // the separator or the line's end
    }
    if (out != last) {
        std::fprintf(stderr, "the text holds fewer cells than %ld × %ld\n", width, height);
        std::exit(1);
    }
    return values;
}

} // namespace

int main(int argc, char **argv)
{
    const bool binary = argc >= 2 && std::strcmp(argv[1], "binary") == 0;
    const bool text = argc >= 2 && std::strcmp(argv[1], "text") == 0;
    const int fixed = binary ? 9 : 8;
    if ((!binary && !text) || argc < fixed + 2 || (argc - fixed) % 2 != 0) {
        std::fprintf(stderr, "usage: see the top of import_reference.cpp\n");
        return 2;
    }
    char **arg = argv + 2;
    const long first = binary ? std::atol(*arg++) : 0;
    const long width = std::atol(*arg++);
    const long height = std::atol(*arg++);
    const float lowest = std::strtof(*arg++, nullptr);
    const float highest = std::strtof(*arg++, nullptr);
    const std::string tablePath = *arg++;
    const size_t tableBytes = size_t(std::atol(*arg++));

    for (; arg < argv + argc; arg += 2) {
        size_t size = 0;
        const char *mapped = Map(arg[0], size);
        std::unique_ptr<float[]> parsed;
        const float *values = nullptr;
        if (binary) {
            if (size_t(first) + size_t(width) * size_t(height) * sizeof(float) > size)
                Fail("the file is shorter than the matrix");
            values = reinterpret_cast<const float *>(mapped + first);
        } else {
            parsed = ParseText(mapped, size, width, height);
            values = parsed.get();
        }
        WriteBitmap(arg[1], values, width, height, lowest, highest);
        munmap(const_cast<char *>(mapped), size);
    }
    const std::unique_ptr<uint8_t[]> table(new uint8_t[tableBytes]);
    std::memset(table.get(), '0', tableBytes);
    WriteDurably(tablePath, table.get(), tableBytes);
    return 0;
}
