// Bytes in, through ReadBitmap: a picture of the size and depth its header
// claims and within the loader's limit, or a Failure with a loader text.

#include "fuzz/BitmapChecks.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RequireNothingWrong(BitmapChecks::CheckLoad(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
