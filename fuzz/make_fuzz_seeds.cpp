// Writes the seed inputs of the fuzz targets.
//
//   make_fuzz_seeds bitmap OUT FILE...    each bitmap FILE, cut short and
//                                         with single bits flipped
//   make_fuzz_seeds mask OUT              mask files with every line-end form
//   make_fuzz_seeds roundtrip OUT         entry tables for the round trip
//   make_fuzz_seeds npy OUT               .npy arrays of every kind read
//   make_fuzz_seeds tiff OUT              TIFFs of every sample kind and layout
//   make_fuzz_seeds png OUT               grey PNGs of 16 and 8 bits, and one in colour
//   make_fuzz_seeds textlines OUT         text in every encoding and line end
//
// The output is deterministic, so that regenerating the seeds changes the
// folder only when this program or its input changed.

#include "formats/TiffDevice.h"
#include "fuzz/MaskModel.h"
#include "fuzz/TiffPages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringEncoder>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <tiffio.h>

namespace {

using Seeds = QList<QPair<QString, QByteArray>>;   // file name, content

// The file, cut at the ends of its headers and in its pixel data, and with
// one bit flipped in each header field that says how to read the rest.
void AddBitmapVariants(Seeds &seeds, const QString &name, const QByteArray &bytes)
{
    // Only the last suffix goes, so "a.b.bmp" keeps the stem "a.b".
    const QString stem = QFileInfo(name).completeBaseName();
    seeds.append({stem + QStringLiteral(".bmp"), bytes});
    // The cuts fall behind the signature (2), behind the file header (14), inside the info header
    // just before the compression field (30), behind a 40-byte info header (54), in the middle and
    // before the last byte.
    for (qsizetype cut : {qsizetype(2), qsizetype(14), qsizetype(30), qsizetype(54),
                          bytes.size() / 2, bytes.size() - 1}) {
        // Cuts that would leave nothing or the whole file are skipped. Two cuts can coincide, as
        // 30 and size / 2 do for 60 bytes; they then have the same name and content, so writing
        // both does no harm.
        if (cut > 0 && cut < bytes.size())
            seeds.append({QStringLiteral("%1.cut%2.bmp").arg(stem).arg(cut), bytes.left(cut)});
    }
    // offset of the pixels, header size, width, height, bits per pixel,
    // compression, colours used
    struct Flip { int offset; int bit; };
    // Offsets count bytes of little-endian fields. Flipping bit 3 at 10 turns a pixel offset of 54
    // into 62, bit 2 at 14 turns a header size of 40 into 44, and bit 1 at 28 turns 8 bits per
    // pixel into 10. Byte 25 is the top byte of the height, so its bit 7 changes the sign, which
    // in a bitmap stands for the row order.
    for (const Flip flip : {Flip{10, 3}, Flip{14, 2}, Flip{18, 4}, Flip{22, 7}, Flip{25, 7},
                            Flip{28, 1}, Flip{30, 0}, Flip{46, 1}}) {
        if (flip.offset >= bytes.size())
            continue;
        // Each variant starts from the unchanged bytes, so that it differs from the file in
        // exactly one bit.
        QByteArray flipped = bytes;
        flipped[flip.offset] = char(flipped[flip.offset] ^ (1 << flip.bit));
        seeds.append({QStringLiteral("%1.flip%2-%3.bmp").arg(stem).arg(flip.offset).arg(flip.bit), flipped});
    }
}

// Reads every FILE before it makes a variant. One unreadable file gives nullopt, and main then
// writes no seed at all; an empty list of files is no failure.
std::optional<Seeds> BitmapSeeds(const QStringList &files)
{
    Seeds bitmaps;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return std::nullopt;
        }
        // Only the file name is kept, so FILEs from different folders need different names to keep
        // all their variants.
        bitmaps.append({QFileInfo(path).fileName(), file.readAll()});
    }
    Seeds seeds;
    for (const auto &[name, bytes] : bitmaps)
        AddBitmapVariants(seeds, name, bytes);
    return seeds;
}

QByteArray Lines(int count, const QByteArray &lineEnd)
{
    QByteArray file;
    for (int k = 0; k < count; ++k)
        file += QByteArray::number(k % 256) + " \xb0" "C" + lineEnd;
    return file;
}

Seeds MaskSeeds()
{
    // The counts lie below, at and above the 256 entries of the table. The last file needs
    // QByteArrayLiteral, which keeps the zero byte in its second line; a QByteArray made from a
    // plain string would end there. "half\x1a" is split from "after" because the a would belong to
    // the escape.
    return {
        {QStringLiteral("empty.tm"), QByteArray()},
        {QStringLiteral("crlf-256.tm"), Lines(256, "\r\n")},
        {QStringLiteral("cr-256.tm"), Lines(256, "\r")},
        {QStringLiteral("lf-only.tm"), Lines(20, "\n")},
        {QStringLiteral("crlf-300.tm"), Lines(300, "\r\n")},
        {QStringLiteral("no-last-end.tm"), Lines(9, "\r\n") + "last"},
        {QStringLiteral("empty-lines.tm"), QByteArray("\r\n\r\r\n\r\rtext\r\n\r\n")},
        {QStringLiteral("lf-cr.tm"), QByteArray("a\n\rb\n\r\nc\r\n\n")},
        {QStringLiteral("ctrl-z.tm"), Lines(4, "\r\n") + "half\x1a" "after\r\n"},
        {QStringLiteral("ctrl-z-first.tm"), QByteArray("\x1a\r\nunread\r\n")},
        {QStringLiteral("long-line.tm"), QByteArray(1000, 'x') + "\r\nshort\r\n"},
        {QStringLiteral("high-bytes.tm"), QByteArrayLiteral("\x80\x81\x8d\x8f\x90\x9d\xa0\xff\r\n\x00\x01\r\n")},
    };
}

// The input that MaskModel::EntriesFrom turns back into `entries`.
QByteArray EntryInput(const QList<QByteArray> &entries)
{
    // Each entry is its length followed by its bytes, with nothing between entries.
    QByteArray input;
    for (const QByteArray &entry : entries) {
        if (entry.size() < 255) {
            input += char(entry.size());
        } else {
            // 255 announces a length of two bytes, low byte first, so an entry of exactly 255
            // bytes needs this form too. 600 is 0x258 and becomes 255, 0x58, 0x02. Two bytes hold
            // at most 65535.
            input += char(255);
            input += char(entry.size() & 0xff);
            input += char(entry.size() >> 8);
        }
        input += entry;
    }
    return input;
}

Seeds RoundTripSeeds()
{
    // All 256 entries are filled, so the variants below differ from an ordinary table only in the
    // entries they replace.
    QList<QByteArray> plain;
    for (int grey = 0; grey < 256; ++grey)
        plain.append(QByteArray::number(grey) + " \xb0" "C");
    // These entries are unusual but hold neither CR nor Ctrl-Z: a lone line feed, bytes from both
    // ends of the range, 600 characters (which needs the long length form) and an empty entry.
    QList<QByteArray> awkward = plain;
    awkward[1] = "with\nline feed";
    awkward[2] = QByteArrayLiteral("\x00\x81\x9d\xff");
    awkward[3] = QByteArray(600, 'w');
    awkward[4] = QByteArray();
    // One entry with CR and one with Ctrl-Z, the two bytes that keep an entry from coming back the
    // same.
    QList<QByteArray> broken = plain;
    broken[5] = "before\r\nafter";
    broken[9] = "cut\x1a" "off";
    return {
        {QStringLiteral("empty-entries"), QByteArray()},
        {QStringLiteral("plain"), EntryInput(plain)},
        {QStringLiteral("awkward"), EntryInput(awkward)},
        {QStringLiteral("line-breaking"), EntryInput(broken)},
    };
}

// The bytes of `count` samples 0, 1.5, -2, … of a kind, in either byte
// order; every tenth floating-point one NaN.
QByteArray Samples(char kind, int bytes, int count, bool bigEndian)
{
    QByteArray data;
    for (int i = 0; i < count; ++i) {
        // Floating-point samples run -2, -0.5, 1 and so on, with NaN at index 9, 19 and so on;
        // unsigned ones run 0, 7, 14, signed ones -20, -13, -6.
        const double value = kind == 'f' ? (i % 10 == 9 ? NAN : i * 1.5 - 2) : kind == 'u' ? i * 7 : i * 7 - 20;
        // Room for the widest sample, so `bytes` must not exceed 8.
        char sample[8];
        if (kind == 'f' && bytes == 4) {
            const float f = float(value);
            std::memcpy(sample, &f, 4);
        } else if (kind == 'f') {
            std::memcpy(sample, &value, 8);
        } else {
            // Copying the first bytes of the little-endian qint64 keeps its low part: as one byte,
            // 259 (index 37) is stored as 3 and -20 as EC.
            const qint64 whole = qint64(value);
            std::memcpy(sample, &whole, size_t(bytes));   // little-endian machine
        }
        // The sample was built in machine order, so a big-endian one is turned round as a whole:
        // -20 in two bytes goes from EC FF to FF EC.
        if (bigEndian)
            std::reverse(sample, sample + bytes);
        data.append(sample, bytes);
    }
    return data;
}

// Builds a complete .npy file: signature, version, header length, header, samples. `descr` is byte
// order, kind and size, as in "<f4". `fortran` changes only what the header says; the samples are
// laid down in the same sequence either way.
QByteArray Npy(const QByteArray &descr, bool fortran, const QList<int> &shape, int version = 1)
{
    QByteArray dims;
    int count = 1;
    for (const int size : shape) {
        dims += QByteArray::number(size) + ", ";
        count *= size;
    }
    // Each dimension left ", " behind it. With several, both characters go and {4, 5} gives "(4,
    // 5)"; with one, only the space goes, because a Python tuple of one element needs its comma,
    // as in "(5,)".
    QByteArray header = "{'descr': '" + descr + "', 'fortran_order': " + (fortran ? "True" : "False") + ", 'shape': ("
                        + dims.chopped(shape.size() > 1 ? 2 : 1) + "), }";
    // Six bytes of signature, two of version, and a header length of two bytes in version 1 or
    // four in version 2.
    const int prefix = version == 1 ? 10 : 12;
    // Pads with spaces so that the samples start at a multiple of 64 and the header ends in a line
    // feed. For "<f4" and {4, 5} the header has 59 characters: 10 + 59 = 69, 69 % 64 = 5, so 58
    // spaces and the line feed make 128.
    header += QByteArray(63 - (prefix + header.size()) % 64, ' ') + '\n';
    QByteArray bytes("\x93NUMPY", 6);
    bytes += char(version);
    bytes += char(0);
    if (version == 1) {
        const quint16 length = qToLittleEndian(quint16(header.size()));
        bytes.append(reinterpret_cast<const char *>(&length), 2);
    } else {
        const quint32 length = qToLittleEndian(quint32(header.size()));
        bytes.append(reinterpret_cast<const char *>(&length), 4);
    }
    // ">f8" asks for big-endian samples of kind f with 8 bytes; "<" and "|" both count as not
    // big-endian.
    return bytes + header
           + Samples(descr[1], descr.mid(2).toInt(), count, descr[0] == '>');
}

Seeds NpySeeds()
{
    // The whole file has 128 bytes of header and 80 of samples. Without its last 6 bytes it ends
    // in the middle of the 19th sample, while the header still announces 20.
    const QByteArray cut = Npy("<f4", false, {4, 5});
    // One-byte kinds carry "|" because they have no byte order. Shapes of three numbers stand for
    // several frames.
    return {
        {QStringLiteral("f4.npy"), Npy("<f4", false, {4, 5})},
        {QStringLiteral("f8-big.npy"), Npy(">f8", false, {3, 4})},
        {QStringLiteral("i1.npy"), Npy("|i1", false, {2, 3})},
        {QStringLiteral("u1.npy"), Npy("|u1", false, {2, 3})},
        {QStringLiteral("i2.npy"), Npy("<i2", false, {3, 3})},
        {QStringLiteral("u2-big.npy"), Npy(">u2", false, {3, 3})},
        {QStringLiteral("i4.npy"), Npy("<i4", false, {2, 2})},
        {QStringLiteral("u4.npy"), Npy("<u4", false, {2, 2})},
        {QStringLiteral("f4-fortran.npy"), Npy("<f4", true, {3, 4})},
        {QStringLiteral("frames.npy"), Npy("<f4", false, {3, 2, 4})},
        {QStringLiteral("frames-fortran.npy"), Npy("<i2", true, {3, 2, 4})},
        {QStringLiteral("one-row-fortran.npy"), Npy("<f8", true, {1, 1, 5})},
        {QStringLiteral("version2.npy"), Npy("<f4", false, {2, 2}, 2)},
        {QStringLiteral("cut.npy"), cut.left(cut.size() - 6)},
    };
}

// The rows in TiffSeeds are filled by position, so the order of the fields matters; the last three
// have defaults and can be left off.
struct TiffSeed
{
    QString name;
    int bits;
    int format;
    int compression;
    bool tiled;
    int pages = 1;
    bool bigEndian = false;
    int predictor = PREDICTOR_NONE;
};

QByteArray Tiff(const TiffSeed &seed)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // For libtiff the second letter is the byte order of the file, b for big-endian and l for
    // little-endian; it does not mean binary mode.
    tiff *file = OpenTiffOnDevice(buffer, seed.bigEndian ? "wb" : "wl");
    if (!file)
        return {};
    // The size is no multiple of a tile or strip: 20 x 18 takes 2 x 2 tiles of 16 that reach over
    // the right and lower edge, or five strips of 4 rows of which the last has 2.
    const int width = 20, height = 18, bytes = seed.bits / 8;
    const char kind = seed.format == SAMPLEFORMAT_IEEEFP ? 'f' : seed.format == SAMPLEFORMAT_INT ? 'i' : 'u';
    for (int page = 0; page < seed.pages; ++page) {
        StartOneChannelPage(file, uint32_t(width), uint32_t(height), uint16_t(seed.bits), uint16_t(seed.format),
                            uint16_t(seed.compression));
        // The predictor belongs to the codec in libtiff, so it can be set only once the
        // compression is known, and only for a compression that has one.
        if (seed.predictor != PREDICTOR_NONE)
            TIFFSetField(file, TIFFTAG_PREDICTOR, uint16_t(seed.predictor));
        if (seed.tiled) {
            TIFFSetField(file, TIFFTAG_TILEWIDTH, uint32_t(16));
            TIFFSetField(file, TIFFTAG_TILELENGTH, uint32_t(16));
            // A tile is handed over at its full 16 x 16 samples, even where it reaches past the
            // picture.
            QByteArray tile = Samples(kind, bytes, 16 * 16, false);
            for (uint32_t t = 0; t < TIFFNumberOfTiles(file); ++t)
                TIFFWriteEncodedTile(file, t, tile.data(), tile.size());
        } else {
            TIFFSetField(file, TIFFTAG_ROWSPERSTRIP, uint32_t(4));
            // The samples are made in machine order also for a big-endian file, because libtiff
            // itself swaps them to the order of the file.
            QByteArray strip = Samples(kind, bytes, width * 4, false);
            // The last strip is shorter: for s = 4, min(4, 18 - 16) leaves 2 rows, so 2 * 20 *
            // bytes are written.
            for (uint32_t s = 0; s < TIFFNumberOfStrips(file); ++s)
                TIFFWriteEncodedStrip(file, s, strip.data(), tmsize_t(std::min(4, height - int(s) * 4)) * width * bytes);
        }
        // Ends this page, so that the fields set in the next round belong to a new one.
        TIFFWriteDirectory(file);
    }
    // Closing comes before the buffer is read, since libtiff may still hold data to write.
    TIFFClose(file);
    return buffer.data();
}

Seeds TiffSeeds()
{
    // The two predictors go with their sample kinds: floating point for f4, horizontal differences
    // for u2. The file with 3 pages repeats the same layout on each.
    const TiffSeed kinds[] = {
        {QStringLiteral("f4.tif"), 32, SAMPLEFORMAT_IEEEFP, COMPRESSION_NONE, false},
        {QStringLiteral("f4-big.tif"), 32, SAMPLEFORMAT_IEEEFP, COMPRESSION_NONE, false, 1, true},
        {QStringLiteral("f8-deflate.tif"), 64, SAMPLEFORMAT_IEEEFP, COMPRESSION_ADOBE_DEFLATE, false},
        {QStringLiteral("f4-tiles-predictor.tif"), 32, SAMPLEFORMAT_IEEEFP, COMPRESSION_LZW, true, 1, false,
         PREDICTOR_FLOATINGPOINT},
        {QStringLiteral("u2-lzw-tiles.tif"), 16, SAMPLEFORMAT_UINT, COMPRESSION_LZW, true},
        {QStringLiteral("u2-predictor.tif"), 16, SAMPLEFORMAT_UINT, COMPRESSION_LZW, false, 1, false,
         PREDICTOR_HORIZONTAL},
        {QStringLiteral("i2-packbits-big.tif"), 16, SAMPLEFORMAT_INT, COMPRESSION_PACKBITS, false, 1, true},
        {QStringLiteral("u1-pages.tif"), 8, SAMPLEFORMAT_UINT, COMPRESSION_NONE, false, 3},
        {QStringLiteral("i4.tif"), 32, SAMPLEFORMAT_INT, COMPRESSION_NONE, false},
    };
    Seeds seeds;
    for (const TiffSeed &kind : kinds)
        seeds.append({kind.name, Tiff(kind)});
    return seeds;
}

QByteArray Png(QImage image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, as a buffer has no file suffix from which Qt could tell it.
    image.save(&buffer, "png");
    return buffer.data();
}

Seeds PngSeeds()
{
    QImage sixteen(20, 12, QImage::Format_Grayscale16);
    QImage eight(7, 5, QImage::Format_Grayscale8);
    // The largest value is 29315 + 97 * 19 + 331 * 11 = 34799, so no sample wraps round in 16
    // bits.
    for (int y = 0; y < sixteen.height(); ++y)
        for (int x = 0; x < sixteen.width(); ++x)
            reinterpret_cast<quint16 *>(sixteen.scanLine(y))[x] = quint16(29315 + 97 * x + 331 * y);
    // Rows are reached through scanLine because Qt pads them to 4 bytes: 7 pixels take 8. The
    // largest grey is 9 * 6 + 40 * 4 = 214.
    for (int y = 0; y < eight.height(); ++y)
        for (int x = 0; x < eight.width(); ++x)
            eight.scanLine(y)[x] = uchar(9 * x + 40 * y);
    QImage colour(3, 2, QImage::Format_RGB32);
    colour.fill(qRgb(200, 10, 10));
    return {{QStringLiteral("grey16.png"), Png(sixteen)},
            {QStringLiteral("grey8.png"), Png(eight)},
            {QStringLiteral("colour.png"), Png(colour)}};
}

QByteArray Utf16(const QString &text, QStringConverter::Encoding encoding)
{
    // The byte order mark is written only on request; it is what tells the two UTF-16 orders apart
    // at the start of a file.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

Seeds TextLineSeeds()
{
    // Holds a character beyond ASCII, tabs, decimal commas, an empty line and a last line without
    // an end.
    const QString text = QStringLiteral("Temperatur [°C]\r\n1,5\t2,5\r\n\r\n3\t4");
    // The UTF-8 mark is split from "1.5" because the 1 would be read as part of the escape. The
    // two symbols in the surrogates file lie beyond U+FFFF and take two UTF-16 units each.
    return {
        {QStringLiteral("empty.txt"), QByteArray()},
        {QStringLiteral("lf.csv"), QByteArray("1,2\n3,4\n")},
        {QStringLiteral("crlf-no-last-end.csv"), QByteArray("a;b\r\n1;2\r\n\r\n3;4")},
        {QStringLiteral("lone-cr.txt"), QByteArray("1\r2\r\n\r3\n")},
        {QStringLiteral("utf8-mark.csv"), QByteArray("\xEF\xBB\xBF" "1.5;2.5\n3;4")},
        {QStringLiteral("utf16le.txt"), Utf16(text, QStringConverter::Utf16LE)},
        {QStringLiteral("utf16be.txt"), Utf16(text, QStringConverter::Utf16BE)},
        {QStringLiteral("utf16le-surrogates.txt"), Utf16(QStringLiteral("\U0001F525 1\n2 \U0001F9CA\n"), QStringConverter::Utf16LE)},
        {QStringLiteral("long-line.csv"), QByteArray(5000, '7') + "\n1\n"},
    };
}

// Stops at the first file that fails; those written before it stay.
bool WriteAll(const QDir &dir, const Seeds &seeds)
{
    for (const auto &[name, bytes] : seeds) {
        QFile file(dir.filePath(name));
        // Opening empties an existing file, so a new run replaces seeds of the same name. A short
        // write counts as a failure.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return false;
        }
    }
    return true;
}

} // namespace

// Returns 2 for a wrong call, 1 when a file or folder fails, and 0 when all seeds are written.
int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s bitmap|mask|roundtrip|npy|tiff|png|textlines OUT [FILE...]\n", argv[0]);
        return 2;
    }
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // An existing folder is no error here. The folder is made before the kind is looked at, so it
    // is left behind even when the kind is unknown.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    std::optional<Seeds> seeds;
    // Only this kind reads the arguments from the third on; the others build their seeds from
    // constants alone.
    if (kind == QLatin1String("bitmap")) {
        QStringList files;
        for (int i = 3; i < argc; ++i)
            files.append(QString::fromLocal8Bit(argv[i]));
        seeds = BitmapSeeds(files);
    } else if (kind == QLatin1String("mask")) {
        seeds = MaskSeeds();
    } else if (kind == QLatin1String("roundtrip")) {
        seeds = RoundTripSeeds();
    } else if (kind == QLatin1String("npy")) {
        seeds = NpySeeds();
    } else if (kind == QLatin1String("tiff")) {
        seeds = TiffSeeds();
    } else if (kind == QLatin1String("png")) {
        seeds = PngSeeds();
    } else if (kind == QLatin1String("textlines")) {
        seeds = TextLineSeeds();
    } else {
        std::fprintf(stderr, "unknown kind %s\n", argv[1]);
        return 2;
    }
    // `seeds` is empty here only after BitmapSeeds failed; WriteAll is then not called and the
    // result is 1.
    return seeds && WriteAll(out, *seeds) ? 0 : 1;
}
