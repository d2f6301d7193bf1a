// Bytes in, through ReadMaskFile: exactly the lines the reading rules give,
// numbered from 0 without a gap, each with its text.

#include "fuzz/FuzzSupport.h"
#include "fuzz/MaskChecks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RequireNothingWrong(MaskChecks::CheckRead(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
