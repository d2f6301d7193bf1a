#include "platform/Rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>

int32_t RoundHalfEven(long double value)
{
    if (std::isnan(value))
        return 0;
    // nearbyintl honours the current rounding mode, which is round-to-nearest-even
    // unless someone changed it; make sure for the duration of the call.
    const int previous = std::fegetround();
    if (previous != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyintl(value);
    if (previous != FE_TONEAREST)
        std::fesetround(previous);
    if (rounded >= static_cast<long double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<long double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}
