#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// Writes Windows bitmaps in every form a user meets, together with the
// pixels each file means. Kept apart from the viewer's decoder on purpose:
// the tests compare the decoder against this independent writer.
namespace BmpCorpus {

enum class InfoHeader { Core12, Info40, V4, V5 };
enum class Compression { None, Rle, BitFields };

struct BmpForm
{
    int bitsPerPixel = 24;
    InfoHeader header = InfoHeader::Info40;
    Compression compression = Compression::None;
    bool topDown = false;
    // Bit fields: red, green, blue, alpha. An alpha mask in a 40-byte
    // header is written as the four-mask form (compression code 6).
    quint32 masks[4] = {};
};

struct EncodedBmp
{
    QByteArray bytes;
    QImage expected;   // Format_ARGB32: the colours the file means
};

// Encodes `source` in `form`. Up to 8 bits per pixel the source is
// Format_Indexed8 and its colour table the palette (a table shorter than
// 1 << bits is written with that count in the header); run-length forms
// leave index-0 stretches to deltas, ends of line and the end of bitmap.
// For more bits the source's colours (and alpha, with an alpha mask) are
// reduced to the precision of the form's channels.
EncodedBmp EncodeBmp(const QImage &source, const BmpForm &form);

// The file for given pixel data: headers, masks, palette, then `pixels`
// as they are. `height` is the stored height (negative: top-down).
QByteArray AssembleBmp(const BmpForm &form, qint32 width, qint32 height, const QList<QRgb> &palette,
                       const QByteArray &pixels);

// Overwrites a little-endian field, for variants of a valid file.
void Put16(QByteArray &bytes, int offset, quint16 value);
void Put32(QByteArray &bytes, int offset, quint32 value);

// Offsets of header fields in a file with an info header of 40 bytes or more.
namespace Field {
constexpr int PixelOffset = 10;
constexpr int InfoSize = 14;
constexpr int Width = 18;
constexpr int Height = 22;
constexpr int BitsPerPixel = 28;
constexpr int CompressionCode = 30;
constexpr int ColorsUsed = 46;
constexpr int Masks = 54;   // after a 40-byte header with bit fields
} // namespace Field

} // namespace BmpCorpus
