/*
 * Maps a pointer position back to the bitmap: at zoom 50, pointer 7 gives 14.
 */
#include "inspect/PointerToBitmap.h"

#include "platform/Rounding.h"

int32_t PointerToBitmap(int pointer, double zoom)
{
    const int64_t scaled = static_cast<int64_t>(pointer) * 100;
    return RoundHalfEven(static_cast<long double>(scaled) / static_cast<long double>(zoom));
}
