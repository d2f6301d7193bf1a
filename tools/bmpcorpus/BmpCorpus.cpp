/*
 * Builds BMP files in memory, each with the outcome a reader should reach and, where it should
 * succeed, the picture it should give. Valid files start as a computed picture that goes with a
 * form through the encoder, which returns both the bytes and the expected picture. Most damaged
 * ones start from one small valid file that is cut or has header fields overwritten, while the
 * run-length cases are written byte by byte beside their expected indices. Pictures and palettes
 * come from fixed formulas, so the files are the same on each run.
 */
#include "bmpcorpus/BmpCorpus.h"

#include "bmpcorpus/BmpWriter.h"

#include <limits>

namespace BmpCorpus {

namespace {

QList<QRgb> GreyPalette(int count)
{
    QList<QRgb> palette;
    for (int i = 0; i < count; ++i) {
        // Spreads the greys evenly from 0 to 255: 2 colours give 0 and 255, 16 give steps of 17,
        // and 256 give the index itself. A single colour is set apart because the divisor would be
        // 0.
        const int grey = count == 1 ? 0 : i * 255 / (count - 1);
        palette.append(qRgb(grey, grey, grey));
    }
    return palette;
}

// Distinct colours, index 0 not black so that a wrong background shows.
QList<QRgb> ColourPalette(int count)
{
    QList<QRgb> palette;
    // 97 is odd, so the red part alone differs for every index below 256 and no two colours of a
    // palette are equal. Index 0 is (40, 200, 90).
    for (int i = 0; i < count; ++i)
        palette.append(qRgb((i * 97 + 40) % 256, (i * 57 + 200) % 256, (i * 31 + 90) % 256));
    return palette;
}

// The picture is always held with 8 bits a pixel; the form given to the encoder decides the stored
// depth. The palette must therefore fit that depth, at most 2 colours for 1 bit and 16 for 4 bits,
// and it may not be empty, as its size is the divisor below.
QImage IndexedPicture(int width, int height, const QList<QRgb> &palette)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(palette);
    for (int y = 0; y < height; ++y) {
        // The x * y term changes the step from row to row, so a row is not just its neighbour
        // shifted. With 6 colours, (2, 1) gives 14 + 3 + 2 = 19 and so index 1.
        for (int x = 0; x < width; ++x)
            image.scanLine(y)[x] = uchar((x * 7 + y * 3 + x * y) % palette.size());
    }
    return image;
}

// A picture for run-length forms: long runs, noisy stretches, index-0
// holes across rows (deltas), rows ending in index 0 (ends of line) and
// blank top rows (end of bitmap).
QImage RlePicture(int width, int height, int colours)
{
    QImage image(width, height, QImage::Format_Indexed8);
    // Needs 2 to 256 colours: the runs take their index modulo colours - 1, and an index has to
    // fit into one byte.
    image.setColorTable(ColourPalette(colours));
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // The first test that holds decides, so the blank areas win over runs and noise. Runs
            // are 6 pixels long, at columns 0 to 5 and 6 to 11, and skip index 0. At width 37 the
            // blank row ends cover columns 29 to 36; at width 1 they blank the whole of every
            // fifth row.
            int index = 0;
            if (y < 3)
                index = 0;                                  // blank top: end of bitmap
            else if (y >= 8 && y < 14 && x >= 6 && x < 30)
                index = 0;                                  // hole: deltas across rows
            else if (y % 5 == 0 && x > width - 9)
                index = 0;                                  // row ends blank: end of line
            else if (x < 12)
                index = 1 + (x / 6 + y) % (colours - 1);    // runs
            else
                index = (x * 5 + y * 3 + x * x) % colours;  // noise: absolute sequences
            line[x] = uchar(index);
        }
    }
    return image;
}

QImage ColourPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Runs from 0 at the left edge to 255 at the right: at width 13, column 6 gives 6 *
            // 255 / 12 = 127. A side of 1 would divide by 0 and takes a fixed value instead.
            const int r = width > 1 ? x * 255 / (width - 1) : 200;
            const int g = height > 1 ? y * 255 / (height - 1) : 100;
            // Alpha varies as well, so a form with an alpha mask has something to store. ARGB32 is
            // not premultiplied, which keeps the colours exact even where alpha is low.
            image.setPixel(x, y, qRgba(r, g, (x * 37 + y * 91) % 256, (x * 53 + y * 17 + 60) % 256));
        }
    }
    return image;
}

// The defaults describe the plainest file: a 40-byte header, no compression, rows stored
// bottom-up.
BmpForm Form(int bitsPerPixel, InfoHeader header = InfoHeader::Info40,
             Compression compression = Compression::None, bool topDown = false)
{
    BmpForm form;
    form.bitsPerPixel = bitsPerPixel;
    form.header = header;
    form.compression = compression;
    form.topDown = topDown;
    return form;
}

BmpForm Masked(int bitsPerPixel, InfoHeader header, quint32 red, quint32 green, quint32 blue,
               quint32 alpha = 0, bool topDown = false)
{
    BmpForm form = Form(bitsPerPixel, header, Compression::BitFields, topDown);
    // The order is red, green, blue, alpha. An alpha mask of 0 means the file stores no alpha.
    form.masks[0] = red;
    form.masks[1] = green;
    form.masks[2] = blue;
    form.masks[3] = alpha;
    return form;
}

CorpusFile Sample(const QString &name, const QImage &source, const BmpForm &form)
{
    // The expected picture is the encoder's and not the source, because a form can hold less than
    // the source: with 5 bits a colour, the low bits are gone.
    const EncodedBmp encoded = EncodeBmp(source, form);
    return {name, encoded.bytes, Outcome::Picture, encoded.expected, form.bitsPerPixel,
            form.compression == Compression::BitFields};
}

// For files that must be refused, hence the null picture. Entries of HostileFiles() that still
// give a picture are written out in full instead.
CorpusFile Broken(const QString &name, const QByteArray &bytes, Outcome outcome)
{
    return {name, bytes, outcome, QImage(), 0, false};
}

// A small valid 8-bit file with a 40-byte header, the base of most
// hostile variants.
QByteArray SmallGrey()
{
    // Rows of 4 pixels fill 4 bytes and need no padding. With 14 + 40 bytes of headers and 256
    // colours of 4 bytes, the pixels begin at 1078.
    return EncodeBmp(IndexedPicture(4, 4, GreyPalette(256)), Form(8)).bytes;
}

// Works on its own copy, so the base stays whole for the next entry and calls can be nested to
// change several fields. All other fields keep their values, even where they no longer agree with
// the new one.
QByteArray Patched(QByteArray bytes, int offset, quint32 value)
{
    Put32(bytes, offset, value);
    return bytes;
}

// For fields of two bytes, such as the bit count: a write of four would also change the
// compression code that follows it.
QByteArray Patched16(QByteArray bytes, int offset, quint16 value)
{
    Put16(bytes, offset, value);
    return bytes;
}

// The palette of hand-made run-length files: 0 grey, 1 red, 2 green,
// 3 blue, 4 yellow, 5 cyan.
QList<QRgb> RlePalette()
{
    // Index 0 is grey because pixels that the run-length data skips are expected in this colour,
    // and a black background would be told apart from it.
    return {qRgb(90, 90, 90), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
            qRgb(255, 255, 0), qRgb(0, 255, 255)};
}

// The data goes in as given, without encoding, so it need not agree with width and height. Its
// indices must stay within the six colours of RlePalette().
QByteArray RleFile(int bitsPerPixel, int width, int height, const QByteArray &data)
{
    return AssembleBmp(Form(bitsPerPixel, InfoHeader::Info40, Compression::Rle), width, height, RlePalette(), data);
}

// The meant picture of a hand-made run-length file, rows top first.
QImage Expected(int width, const QList<int> &indices)
{
    const QList<QRgb> palette = RlePalette();
    // The height follows from the number of indices, which must be a multiple of the width: 15
    // indices at width 5 give 3 rows. These rows run top first, while the data they are compared
    // with is stored bottom row first.
    QImage image(width, int(indices.size()) / width, QImage::Format_ARGB32);
    for (int i = 0; i < indices.size(); ++i)
        image.setPixel(i % width, i / width, palette[indices[i]]);
    return image;
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

} // namespace

QList<CorpusFile> ConformanceFiles()
{
    const QImage colours = ColourPicture(13, 7);
    // Many widths leave a row short of a multiple of 4 bytes, so padding is tested too: 13 pixels
    // at 24 bits take 39 bytes and are stored in 40, 11 pixels at 4 bits take 6 and are stored in
    // 8.
    return {
        Sample("bpp1-grey", IndexedPicture(13, 7, GreyPalette(2)), Form(1)),
        Sample("bpp1-colour-topdown", IndexedPicture(29, 5, ColourPalette(2)), Form(1, InfoHeader::Info40, Compression::None, true)),
        Sample("bpp1-1xN", IndexedPicture(1, 9, GreyPalette(2)), Form(1)),
        Sample("bpp4-grey", IndexedPicture(11, 5, GreyPalette(16)), Form(4)),
        Sample("bpp4-colour-topdown", IndexedPicture(11, 5, ColourPalette(16)), Form(4, InfoHeader::Info40, Compression::None, true)),
        Sample("bpp4-short-palette", IndexedPicture(7, 3, ColourPalette(6)), Form(4)),
        Sample("bpp8-grey", IndexedPicture(17, 9, GreyPalette(256)), Form(8)),
        Sample("bpp8-colour-topdown", IndexedPicture(17, 9, ColourPalette(256)), Form(8, InfoHeader::Info40, Compression::None, true)),
        Sample("bpp8-short-palette", IndexedPicture(6, 5, ColourPalette(20)), Form(8)),
        Sample("bpp8-v5", IndexedPicture(5, 3, ColourPalette(256)), Form(8, InfoHeader::V5)),
        Sample("bpp8-1x1", IndexedPicture(1, 1, ColourPalette(256)), Form(8)),
        Sample("bpp8-Nx1", IndexedPicture(10, 1, GreyPalette(256)), Form(8)),
        Sample("core12-bpp1", IndexedPicture(9, 4, ColourPalette(2)), Form(1, InfoHeader::Core12)),
        Sample("core12-bpp4", IndexedPicture(9, 4, ColourPalette(16)), Form(4, InfoHeader::Core12)),
        Sample("core12-bpp8", IndexedPicture(9, 4, GreyPalette(256)), Form(8, InfoHeader::Core12)),
        Sample("core12-bpp24", colours, Form(24, InfoHeader::Core12)),
        Sample("bpp16-555", ColourPicture(9, 5), Form(16)),
        Sample("bpp16-555-bitfields", ColourPicture(9, 5), Masked(16, InfoHeader::Info40, 0x7C00, 0x03E0, 0x001F)),
        Sample("bpp16-565-bitfields", ColourPicture(9, 5), Masked(16, InfoHeader::Info40, 0xF800, 0x07E0, 0x001F)),
        Sample("bpp16-565-v5-topdown", ColourPicture(9, 5), Masked(16, InfoHeader::V5, 0xF800, 0x07E0, 0x001F, 0, true)),
        Sample("bpp16-4444-alpha-v4", ColourPicture(9, 5), Masked(16, InfoHeader::V4, 0x0F00, 0x00F0, 0x000F, 0xF000)),
        Sample("bpp24", colours, Form(24)),
        Sample("bpp24-topdown", colours, Form(24, InfoHeader::Info40, Compression::None, true)),
        Sample("bpp24-v4", colours, Form(24, InfoHeader::V4)),
        Sample("bpp24-v5-topdown", colours, Form(24, InfoHeader::V5, Compression::None, true)),
        Sample("bpp24-bitfields-v4", colours, Masked(24, InfoHeader::V4, 0xFF0000, 0x00FF00, 0x0000FF)),
        Sample("bpp24-1x1", ColourPicture(1, 1), Form(24)),
        Sample("bpp24-1xN", ColourPicture(1, 6), Form(24)),
        Sample("bpp32", colours, Form(32)),
        Sample("bpp32-bitfields-bgr", colours, Masked(32, InfoHeader::Info40, 0x000000FF, 0x0000FF00, 0x00FF0000)),
        Sample("bpp32-101010-bitfields", colours, Masked(32, InfoHeader::Info40, 0x3FF00000, 0x000FFC00, 0x000003FF)),
        Sample("bpp32-alpha-info40", colours, Masked(32, InfoHeader::Info40, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)),
        Sample("bpp32-alpha-v5-topdown", colours, Masked(32, InfoHeader::V5, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, true)),
        Sample("rle8", RlePicture(37, 23, 200), Form(8, InfoHeader::Info40, Compression::Rle)),
        Sample("rle8-v5", RlePicture(20, 16, 256), Form(8, InfoHeader::V5, Compression::Rle)),
        Sample("rle4", RlePicture(37, 23, 16), Form(4, InfoHeader::Info40, Compression::Rle)),
        Sample("rle4-1xN", RlePicture(1, 17, 16), Form(4, InfoHeader::Info40, Compression::Rle)),
    };
}

QList<CorpusFile> HostileFiles()
{
    using namespace Field;
    const QByteArray grey = SmallGrey();
    // Two headers of 14 and 40 bytes, then the full palette. This holds only for the layout
    // SmallGrey() produces.
    const int pixelOffset = 14 + 40 + 256 * 4;
    // With both sides at this value and 32 bits a pixel, the pixel data comes to almost 2^64
    // bytes, past a signed 64-bit count. In the entry before it, 65536 x 65536 at 8 bits is
    // exactly 2^32, which turns into 0 in 32 bits.
    constexpr quint32 kMaxInt = std::numeric_limits<qint32>::max();

    // An 8-bit file whose pixel data starts after 16 of its 256 colours.
    QByteArray shortPalette = grey.left(14 + 40 + 16 * 4) + grey.mid(pixelOffset);
    // The pixels now begin at 118, right behind 16 colours, and the header has to say so. The
    // field for the number of colours is left as it was.
    Put32(shortPalette, PixelOffset, 14 + 40 + 16 * 4);
    QImage shortPaletteExpected(4, 4, QImage::Format_ARGB32);
    const QImage greySource = IndexedPicture(4, 4, GreyPalette(256));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Indices without a stored colour are expected black: (2, 0) has index 14 and keeps
            // its grey, (3, 0) has index 21 and turns black.
            const int index = greySource.constScanLine(y)[x];
            shortPaletteExpected.setPixel(x, y, index < 16 ? greySource.color(index) : qRgb(0, 0, 0));
        }
    }

    // 5 pixels a row leave 3 bytes of padding, so cutting 3 bytes off the end costs no pixel and
    // cutting 4 costs one.
    const EncodedBmp padded = EncodeBmp(IndexedPicture(5, 3, GreyPalette(256)), Form(8));
    const QByteArray bitFields = EncodeBmp(ColourPicture(3, 2), Masked(16, InfoHeader::Info40, 0xF800, 0x07E0, 0x001F)).bytes;

    // Rows bottom-up. Runs and an absolute sequence longer than the row, a
    // delta past the right edge and one past the top: clipped.
    const QByteArray pastEdge = Bytes({8, 1, 0, 0,
                                       0, 7, 2, 3, 2, 3, 2, 3, 2, 0, 0, 2, 250, 0, 2, 1, 0, 0,
                                       2, 3, 0, 2, 1, 5, 5, 1, 0, 1});
    // Odd width, a run of two colours one pixel longer than the row.
    const QByteArray rle4OddRun = Bytes({6, 0x12, 0, 0, 0, 5, 0x34, 0x53, 0x40, 0, 0, 0, 0, 1});

    // In pastEdge the run of 8 fills the bottom row with five 1s, the 7 literal pixels leave 2 3 2
    // 3 2 in the middle, and the delta of 250 puts the next run outside. The top row gets two 3s
    // before a delta leaves the picture, so its last three pixels stay 0. In rle4OddRun the run of
    // 6 is cut to 1 2 1 2 1, and five literal pixels take 3 bytes and one of padding.
    return {
        Broken("empty", QByteArray(), Outcome::Invalid),
        Broken("signature-only", "BM", Outcome::Truncated),
        Broken("bad-signature", Patched16(grey, 0, 0x5842), Outcome::Invalid),
        Broken("info-size-41", Patched(grey, InfoSize, 41), Outcome::Invalid),
        Broken("header-cut", grey.left(30), Outcome::Truncated),
        Broken("width-zero", Patched(grey, Width, 0), Outcome::Invalid),
        Broken("width-negative", Patched(grey, Width, quint32(-4)), Outcome::Invalid),
        Broken("height-zero", Patched(grey, Height, 0), Outcome::Invalid),
        Broken("height-most-negative", Patched(grey, Height, 0x80000000u), Outcome::Invalid),
        Broken("size-overflows-32-bits", Patched(Patched(grey, Width, 65536), Height, 65536), Outcome::Truncated),
        Broken("size-overflows-64-bits",
               Patched16(Patched(Patched(grey, Width, kMaxInt), Height, kMaxInt), BitsPerPixel, 32),
               Outcome::Truncated),
        Broken("tiny-65535x65535",
               Patched16(Patched(Patched(Patched(grey.left(14 + 40), Width, 65535), Height, 65535), PixelOffset, 54),
                         BitsPerPixel, 24),
               Outcome::Truncated),
        Broken("palette-257", Patched(grey, ColorsUsed, 257), Outcome::Invalid),
        Broken("palette-4294967295", Patched(grey, ColorsUsed, 0xFFFFFFFFu), Outcome::Invalid),
        Broken("palette-cut", grey.left(14 + 40 + 100), Outcome::Truncated),
        Broken("offset-past-end", Patched(grey, PixelOffset, 0x7FFFFFF0), Outcome::Truncated),
        Broken("offset-inside-header", Patched(grey, PixelOffset, 20), Outcome::Invalid),
        Broken("bpp-0", Patched16(grey, BitsPerPixel, 0), Outcome::Invalid),
        Broken("bpp-7", Patched16(grey, BitsPerPixel, 7), Outcome::Invalid),
        Broken("bpp-64", Patched16(grey, BitsPerPixel, 64), Outcome::Invalid),
        Broken("compression-jpeg", Patched(grey, CompressionCode, 4), Outcome::Invalid),
        Broken("compression-unknown", Patched(grey, CompressionCode, 0x1234), Outcome::Invalid),
        Broken("rle8-at-24-bits", Patched16(Patched(grey, CompressionCode, 1), BitsPerPixel, 24), Outcome::Invalid),
        Broken("rle8-top-down", Patched(RleFile(8, 2, 2, Bytes({2, 1, 0, 0, 2, 2, 0, 1})), Height, quint32(-2)),
               Outcome::Invalid),
        Broken("bitfields-gap", Patched(bitFields, Masks, 0xF00F), Outcome::Invalid),
        Broken("bitfields-overlap", Patched(bitFields, Masks, 0xFFE0), Outcome::Invalid),
        // 5 pixels a row, stored in 8 bytes: the last row may lack its 3
        // bytes of padding, but not a pixel.
        Broken("pixels-one-byte-short", padded.bytes.left(padded.bytes.size() - 4), Outcome::Truncated),
        {"last-row-unpadded", padded.bytes.left(padded.bytes.size() - 3), Outcome::Picture, padded.expected, 8, false},
        {"palette-shorter-than-declared", shortPalette, Outcome::Picture, shortPaletteExpected, 8, false},
        {"rle8-past-edges", RleFile(8, 5, 3, pastEdge), Outcome::Picture,
         Expected(5, {3, 3, 0, 0, 0, 2, 3, 2, 3, 2, 1, 1, 1, 1, 1}), 8, false},
        {"rle4-odd-run", RleFile(4, 5, 2, rle4OddRun), Outcome::Picture,
         Expected(5, {3, 4, 5, 3, 4, 1, 2, 1, 2, 1}), 4, false},
        Broken("rle8-cut", RleFile(8, 4, 3, Bytes({4, 1, 0, 0, 2, 1})), Outcome::Truncated),
        Broken("rle8-65535x65535", RleFile(8, 65535, 65535, Bytes({0, 1})), Outcome::TooLarge),
    };
}

} // namespace BmpCorpus
