// Bytes in, through ReadMaskFile, read whole and byte by byte: exactly the
// lines the reading rules give, numbered from 0 without a gap. Through
// ReadMaskInto, in pieces of a size the input chooses, into the table
// of 256 entries: each grey level holds the last line that reached it.

#include "fuzz/FuzzSupport.h"
#include "fuzz/MaskChecks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One table for the whole run, so that what an input leaves in it is
    // the starting point of the next.
    static TableTexts table = DefaultTableTexts();
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    RequireNothingWrong(MaskChecks::CheckRead(file));
    RequireNothingWrong(MaskChecks::CheckTableLoad(file, table));
    return 0;
}
