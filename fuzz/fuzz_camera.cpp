// Bytes in as a camera's file (radiometric JPEG, FFF frame or sequence),
// held to CameraChecks.

#include "fuzz/CameraChecks.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RequireNothingWrong(CameraChecks::CheckRead(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
