// Bytes in as a text matrix, through dialect detection and number parsing,
// held to TextMatrixChecks.

#include "fuzz/FuzzSupport.h"
#include "fuzz/TextMatrixChecks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RequireNothingWrong(
        TextMatrixChecks::CheckRead(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
