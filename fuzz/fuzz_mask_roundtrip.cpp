// Bytes in, made into 256 entries, written by WriteMaskFile and read back by
// ReadMaskFile: the same entries unless one holds CR or Ctrl-Z.

#include "fuzz/FuzzSupport.h"
#include "fuzz/MaskChecks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RequireNothingWrong(MaskChecks::CheckRoundTrip(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
