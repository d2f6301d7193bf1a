// Bytes in as the lines of a text file, read at once and through short
// reads, held to TextLinesChecks.

#include "fuzz/FuzzSupport.h"
#include "fuzz/TextLinesChecks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RequireNothingWrong(TextLinesChecks::CheckLines(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
