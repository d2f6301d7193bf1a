#pragma once

#include <cstdint>

// The bitmap coordinate of a pointer coordinate on a picture shown at a
// zoom (percent): pointer x 100 / zoom, rounded half to even. The product
// is formed in integers, the quotient in long double. The zoom must not be 0.
int32_t PointerToBitmap(int pointer, double zoom);
