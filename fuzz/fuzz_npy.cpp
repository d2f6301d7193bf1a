// Bytes in as an .npy matrix file, held to MatrixChecks: what is accepted
// writes back and reads the same.

#include "fuzz/FuzzSupport.h"
#include "fuzz/MatrixChecks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RequireNothingWrong(MatrixChecks::CheckNpy(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
