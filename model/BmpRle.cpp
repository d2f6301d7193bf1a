/*
 * Walks run-length codes with one routine that serves two purposes: checking that the data is
 * complete, and drawing it. Because both share the walk, data that passes the check is read the
 * same way when drawn. Pixels beyond the right edge are dropped, and the walk ends once the row
 * passes the last one.
 */
#include "model/BmpRle.h"

#include <QImage>

#include <algorithm>
#include <limits>

namespace {

// Walks the codes and hands every pixel inside the picture to `put` as
// (x, stored row, colour index). Returns whether the data is complete.
template <typename Put>
bool WalkRle(QByteArrayView data, qint64 width, qint64 height, bool fourBit, Put &&put)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.data());
    const qint64 size = data.size();
    qint64 pos = 0;
    qint64 x = 0;
    qint64 row = 0;
    // Data that stops right after the last pixel counts as complete even without an end code.
    const auto finished = [&] { return row >= height || (row == height - 1 && x >= width); };
    // Pixel i of a run or of an absolute sequence starting at `first`.
    const auto nibbleOrByte = [&](const uchar *first, int i, bool absolute) -> uchar {
        if (!fourBit)
            return absolute ? first[i] : first[0];
        const uchar packed = absolute ? first[i / 2] : first[0];
        // Four-bit pixels alternate between high and low half: a run of 3 with code 0x12 gives 1,
        // 2, 1.
        return (i % 2 == 0) ? packed >> 4 : packed & 0x0F;
    };
    const auto putPixels = [&](const uchar *first, int count, bool absolute) {
        const qint64 inside = std::clamp<qint64>(width - x, 0, count);
        for (int i = 0; i < inside; ++i)
            put(x + i, row, nibbleOrByte(first, i, absolute));
        // x stops at the width, so the room left in the row never turns negative.
        x = std::min(x + count, width);
    };

    while (row < height) {
        if (pos + 2 > size)
            return finished();
        const uchar count = bytes[pos];
        const uchar code = bytes[pos + 1];
        pos += 2;
        if (count > 0) {
            // Steps back to the code byte, which holds the run's colour.
            putPixels(bytes + pos - 1, count, false);
            continue;
        }
        switch (code) {
        case 0: // end of line
            x = 0;
            ++row;
            break;
        case 1: // end of bitmap
            // An early end is valid; pixels not reached keep the zero they were allocated with.
            return true;
        case 2: // delta
            if (pos + 2 > size)
                return finished();
            x = std::min(x + bytes[pos], width);
            row += bytes[pos + 1];
            pos += 2;
            break;
        default: { // absolute sequence, padded to a 16-bit boundary
            const qint64 length = fourBit ? (code + 1) / 2 : code;
            if (pos + length > size)
                return finished();
            putPixels(bytes + pos, code, true);
            // Five 4-bit pixels fill 3 bytes, and the position moves on by 4.
            pos += (length + 1) & ~qint64(1);
            break;
        }
        }
    }
    return true;
}

} // namespace

bool RleDataComplete(QByteArrayView data, qint64 width, qint64 height, bool fourBit)
{
    return WalkRle(data, width, height, fourBit, [](qint64, qint64, uchar) {});
}

void DecodeRle(QByteArrayView data, bool fourBit, QImage &image)
{
    const qint64 height = image.height();
    const qsizetype bytesPerLine = image.bytesPerLine();
    uchar *bits = image.bits();
    WalkRle(data, image.width(), height, fourBit, [&](qint64 x, qint64 row, uchar index) {
        bits[(height - 1 - row) * bytesPerLine + x] = index;
    });
}

qint64 RleDataLimit(qint64 width, qint64 height)
{
    const qint64 max = std::numeric_limits<qint64>::max() / 4;
    // Dividing avoids the overflow that width * height could cause; the height must not be 0.
    if (width > max / height)
        return max;
    // Allows 2 bytes for each pixel, as in runs of one, plus room for row and end codes: 10 × 5
    // gives 100 + 20 + 2 = 122.
    return 2 * width * height + 4 * height + 2;
}
