#include "model/RedBlueSwap.h"

#if defined(__x86_64__) || defined(__i386__)
#define QUENDRAL_X86 1
#include <tmmintrin.h>
#endif

void CopySwappingRedAndBlueBytewise(const uchar *row, uchar *line, qint64 width)
{
    for (qint64 x = 0; x < width; ++x, row += 3, line += 3) {
        const uchar blue = row[0];
        const uchar red = row[2];
        line[0] = red;
        line[1] = row[1];
        line[2] = blue;
    }
}

#if QUENDRAL_X86

bool SwapWithSsse3Available()
{
    return __builtin_cpu_supports("ssse3");
}

// Five pixels in sixteen bytes at a time, fifteen bytes on: the sixteenth
// byte is the next pixel's first and is stored as it was, so that in place
// the next load still finds it unswapped, and in a copy the next store
// writes it again.
__attribute__((target("ssse3"))) void CopySwappingRedAndBlueSsse3(const uchar *row, uchar *line, qint64 width)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    const qint64 bytes = width * 3;
    qint64 i = 0;
    for (; i + 16 <= bytes; i += 15) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(line + i), _mm_shuffle_epi8(pixels, order));
    }
    CopySwappingRedAndBlueBytewise(row + i, line + i, width - i / 3);
}

#else

bool SwapWithSsse3Available()
{
    return false;
}

void CopySwappingRedAndBlueSsse3(const uchar *row, uchar *line, qint64 width)
{
    CopySwappingRedAndBlueBytewise(row, line, width);
}

#endif

void CopySwappingRedAndBlue(const uchar *row, uchar *line, qint64 width)
{
    static void (*const copy)(const uchar *, uchar *, qint64) =
        SwapWithSsse3Available() ? CopySwappingRedAndBlueSsse3 : CopySwappingRedAndBlueBytewise;
    copy(row, line, width);
}
