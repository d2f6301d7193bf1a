#include "formats/GreyBitmapWriter.h"

#include "formats/ChunkedOutput.h"
#include "analysis/TwoHalves.h"
#include "model/BmpDecoder.h"
#include "model/Failure.h"
#include "model/GreyLevels.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kFileHeaderBytes = 14;
constexpr qint64 kInfoHeaderBytes = 40;
constexpr qint64 kPaletteBytes = kGreyLevels * 4;
constexpr qint64 kPixelOffset = kFileHeaderBytes + kInfoHeaderBytes + kPaletteBytes;
// 72 dots per inch.
constexpr qint32 kPixelsPerMetre = 2835;

template <class Value>
char *Put(char *out, Value value)
{
    qToLittleEndian(value, out);
    return out + sizeof(Value);
}

void WriteHeaders(ChunkedOutput &output, qint32 width, qint32 height, qint64 stride)
{
    char *const start = output.reserve(kPixelOffset);
    char *out = start;
    const qint64 pixelBytes = stride * height;
    *out++ = 'B';
    *out++ = 'M';
    out = Put<quint32>(out, quint32(kPixelOffset + pixelBytes));
    out = Put<quint32>(out, 0);
    out = Put<quint32>(out, quint32(kPixelOffset));
    out = Put<quint32>(out, quint32(kInfoHeaderBytes));
    out = Put<qint32>(out, width);
    out = Put<qint32>(out, height);   // positive: the bottom row comes first
    out = Put<quint16>(out, 1);       // planes
    out = Put<quint16>(out, 8);       // bits per pixel
    out = Put<quint32>(out, 0);       // uncompressed
    out = Put<quint32>(out, quint32(pixelBytes));
    out = Put<qint32>(out, kPixelsPerMetre);
    out = Put<qint32>(out, kPixelsPerMetre);
    out = Put<quint32>(out, quint32(kGreyLevels));   // colours used
    out = Put<quint32>(out, 0);       // all of them important
    for (int grey = 0; grey < kGreyLevels; ++grey) {
        *out++ = char(grey);   // blue, green, red, reserved
        *out++ = char(grey);
        *out++ = char(grey);
        *out++ = 0;
    }
    output.commit(out - start);
}

} // namespace

LevelScale::Counts WriteGreyBitmap(const TemperatureMatrix &matrix, const LevelScale &scale, QIODevice &device)
{
    const qint64 stride = (qint64(matrix.width()) + 3) / 4 * 4;
    if (stride * matrix.height() > kMaxPixelBytes)
        throw BitmapTooLarge(matrix.width(), matrix.height());
    ChunkedOutput output(device);
    WriteHeaders(output, matrix.width(), matrix.height(), stride);
    // About 8 MiB of rows at a time, the bottom row first; the rows of a
    // piece are filled in two halves at once (a piece that large keeps the
    // cost of starting the second thread small).
    const int rowsPerPiece = int(std::max<qint64>(1, (qint64(8) << 20) / stride));
    LevelScale::Counts counts[2];
    for (int first = 0; first < matrix.height(); first += rowsPerPiece) {
        const int rows = std::min(rowsPerPiece, matrix.height() - first);
        uchar *const piece = reinterpret_cast<uchar *>(output.reserve(rows * stride));
        InTwoHalves(rows, qint64(matrix.width()) * matrix.height() >= kManyValues, [&](int part, int from, int to) {
            for (int i = from; i < to; ++i) {
                uchar *row = piece + i * stride;
                scale.quantise(matrix.row(matrix.height() - 1 - (first + i)), matrix.width(), row, counts[part]);
                std::memset(row + matrix.width(), 0, size_t(stride - matrix.width()));
            }
        });
        output.commit(rows * stride);
    }
    output.flush();
    counts[0].add(counts[1]);
    return counts[0];
}
