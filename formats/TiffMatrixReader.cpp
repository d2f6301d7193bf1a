/*
 * Reads each page of a TIFF as one temperature matrix. The constructor opens the file and counts
 * its pages; frame() selects a page, checks its sample type and the place of its pieces, and then
 * takes one of three ways. Native floats in uncompressed strips are used in place through
 * mapStrips, other strips that need no conversion are decoded straight into the matrix, and the
 * rest passes through a piece buffer and ConvertSamples. The selected page is state of the shared
 * m_tiff, so the helpers must run after frame() has set it.
 */
#include "formats/TiffMatrixReader.h"

#include "formats/FileBlock.h"
#include "formats/SampleConversion.h"
#include "formats/TiffDevice.h"
#include "model/Failure.h"

#include <limits>
#include <tiffio.h>
#include <vector>

namespace {

Failure Unreadable()
{
    return Failure(QStringLiteral("Die TIFF-Datei ist beschädigt oder unvollständig"));
}

// The sample type of the current page; throws Failure for pages that are
// no single-channel matrix.
SampleType PageSampleType(tiff *file)
{
    uint16_t samples = 1, bits = 1, format = SAMPLEFORMAT_UINT;
    TIFFGetFieldDefaulted(file, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(file, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(file, TIFFTAG_SAMPLEFORMAT, &format);
    if (samples != 1)
        throw Failure(QStringLiteral("Die TIFF-Datei hat %1 Kanäle; eingelesen wird nur ein Kanal je Pixel").arg(samples));
    const char kind = format == SAMPLEFORMAT_IEEEFP ? 'f' : format == SAMPLEFORMAT_INT ? 'i' : format == SAMPLEFORMAT_UINT ? 'u' : '?';
    SampleType type = SampleType::Float32;
    // Whole bytes only: 12 bits divided by 8 would give 1 and pass for an 8-bit sample.
    if (bits % 8 != 0 || !SampleTypeOf(kind, bits / 8, type))
        throw Failure(QStringLiteral("TIFF mit %1 Bit je Pixel (Format %2) wird nicht unterstützt").arg(bits).arg(format));
    return type;
}

// Every strip or tile of the current page lies in the file behind its
// header and holds bytes; an uncompressed one holds all of its samples.
// Offset and byte-count arrays shorter than the page's pieces are filled
// with zeros by libtiff, which would read the header as picture.
void RequirePiecesInFile(tiff *file, uint64_t fileSize, uint64_t uncompressedBytes)
{
    constexpr uint64_t kHeaderBytes = 8;
    const uint32_t pieces = TIFFIsTiled(file) ? TIFFNumberOfTiles(file) : TIFFNumberOfStrips(file);
    if (pieces == 0)
        throw Unreadable();
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(file, TIFFTAG_COMPRESSION, &compression);
    uint64_t stored = 0;
    for (uint32_t p = 0; p < pieces; ++p) {
        int failed = 0;
        const uint64_t offset = TIFFGetStrileOffsetWithErr(file, p, &failed);
        // Not asked once the offset has failed, so that the second call cannot touch the error
        // flag.
        const uint64_t bytes = failed ? 0 : TIFFGetStrileByteCountWithErr(file, p, &failed);
        // The offset is compared before the subtraction, which is unsigned and would wrap. In a
        // file of 1000 bytes, a piece of 200 bytes at offset 900 is refused, because only 100
        // remain.
        if (failed || offset < kHeaderBytes || bytes == 0 || offset > fileSize || bytes > fileSize - offset)
            throw Unreadable();
        stored += bytes;
    }
    // For compressed pieces the stored size says nothing about the decoded size, so only
    // uncompressed ones are held to the sum.
    if (compression == COMPRESSION_NONE && stored < uncompressedBytes)
        throw Unreadable();
}

} // namespace

// Uncompressed strips of this machine's floats are the matrix as it is
// used: mapped (or shared with a buffer), not copied. Null when the
// strips are not all like that, or their bytes cannot be used in place.
std::shared_ptr<const FloatRows> TiffMatrixReader::mapStrips(uint32_t width, uint32_t height)
{
    uint16_t compression = COMPRESSION_NONE;
    uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    // A file without this tag gets libtiff's default, the largest 32-bit number, meaning one strip
    // for the whole picture. Capping it at the height also keeps the rounding up below from
    // overflowing.
    rowsPerStrip = std::min(rowsPerStrip, height);
    if (compression != COMPRESSION_NONE || rowsPerStrip == 0)
        return nullptr;
    // Rounded up: 100 rows at 30 a strip make 4 strips, the last with 10 rows.
    const uint32_t strips = (height + rowsPerStrip - 1) / rowsPerStrip;
    if (TIFFNumberOfStrips(m_tiff) != strips)
        return nullptr;
    const uint64_t rowBytes = uint64_t(width) * sizeof(float);
    uint64_t first = std::numeric_limits<uint64_t>::max(), end = 0;
    for (uint32_t s = 0; s < strips; ++s) {
        const uint64_t rows = std::min<uint64_t>(rowsPerStrip, height - uint64_t(s) * rowsPerStrip);
        const uint64_t offset = TIFFGetStrileOffset(m_tiff, s);
        // The floats are read where they lie, so each strip must start at an aligned offset and
        // hold all its rows. A strip with surplus bytes is accepted.
        if (offset % alignof(float) != 0 || TIFFGetStrileByteCount(m_tiff, s) < rows * rowBytes)
            return nullptr;
        // Strips may lie in any order and with gaps; one block covers them from the lowest offset
        // to the highest end.
        first = std::min(first, offset);
        end = std::max(end, offset + rows * rowBytes);
    }
    if (end > uint64_t(m_device.size()))
        throw Unreadable();
    const std::shared_ptr<const char> block = BytesInPlace(m_device, qint64(first), qint64(end - first), m_handedOut);
    if (!block)
        return nullptr;
    auto rows = std::make_shared<FloatRows>(qsizetype(width), qint64(rowsPerStrip));
    // The strips are appended in picture order, whatever their order in the file, each with a
    // share in the block that holds its bytes.
    for (uint32_t s = 0; s < strips; ++s)
        rows->appendBlock(reinterpret_cast<const float *>(block.get() + (TIFFGetStrileOffset(m_tiff, s) - first)),
                          std::min<qint64>(rowsPerStrip, qint64(height) - qint64(s) * rowsPerStrip), block);
    return rows;
}

// Concerns the bytes mapStrips handed out in place: a loss noted in m_handedOut becomes the same
// failure as a damaged file.
void TiffMatrixReader::requireIntact()
{
    if (m_handedOut.takeLost())
        throw Unreadable();
}

std::function<void()> TiffMatrixReader::intactCheck() const
{
    return m_handedOut.laterCheck(Unreadable());
}

TiffMatrixReader::TiffMatrixReader(QIODevice &device, const ValueTransform &transform)
    : m_device(device), m_transform(transform)
{
    m_tiff = OpenTiffOnDevice(m_device, "r");
    if (!m_tiff)
        throw Failure(QStringLiteral("Keine lesbare TIFF-Datei"));
    m_frames = int(TIFFNumberOfDirectories(m_tiff));
}

TiffMatrixReader::~TiffMatrixReader()
{
    if (m_tiff)
        TIFFClose(m_tiff);
}

TemperatureMatrix TiffMatrixReader::frame(int index)
{
    // Every tag and piece call below refers to the page selected here.
    if (!TIFFSetDirectory(m_tiff, tdir_t(index)))
        throw Unreadable();
    uint32_t width = 0, height = 0;
    TIFFGetField(m_tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(m_tiff, TIFFTAG_IMAGELENGTH, &height);
    // Sizes must fit an int; this also keeps the piece counts, rounded up in 32 bits below, from
    // overflowing.
    if (width == 0 || height == 0 || width > uint32_t(std::numeric_limits<int>::max())
        || height > uint32_t(std::numeric_limits<int>::max()))
        throw Unreadable();
    const SampleType type = PageSampleType(m_tiff);
    const int bytes = SampleBytes(type);
    RequirePiecesInFile(m_tiff, uint64_t(m_device.size()), uint64_t(width) * height * uint64_t(bytes));

    // A piece of the picture: a strip (all columns) or a tile.
    const bool tiled = TIFFIsTiled(m_tiff);
    // Strips of samples that need no conversion are mapped when they lie
    // in the file as they are, and otherwise decoded straight into the
    // matrix.
    const bool asIs = !tiled && ReadsAsIs(type, false, m_transform);
    // Floats in the other byte order cannot be used in place, but still need no conversion:
    // libtiff swaps them while decoding into the matrix.
    if (asIs && !TIFFIsByteSwapped(m_tiff)) {
        // Null is no error here; the page is then decoded below.
        if (std::shared_ptr<const FloatRows> rows = mapStrips(width, height))
            return TemperatureMatrix(rows);
    }
    auto rows = std::make_shared<FloatRows>(qsizetype(width), qint64(height));
    const std::shared_ptr<char> block = FreshBlock(qint64(width) * height * qint64(sizeof(float)));
    float *values = reinterpret_cast<float *>(block.get());
    uint32_t pieceWidth = width, pieceHeight = 0;
    if (tiled) {
        TIFFGetField(m_tiff, TIFFTAG_TILEWIDTH, &pieceWidth);
        TIFFGetField(m_tiff, TIFFTAG_TILELENGTH, &pieceHeight);
    } else {
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ROWSPERSTRIP, &pieceHeight);
        pieceHeight = std::min(pieceHeight, height);
    }
    if (pieceWidth == 0 || pieceHeight == 0)
        throw Unreadable();
    const tmsize_t pieceBytes = tiled ? TIFFTileSize(m_tiff) : TIFFStripSize(m_tiff);
    // The loops below step through a piece by its full width and height, so the size libtiff
    // reports must cover that.
    if (pieceBytes < tmsize_t(pieceWidth) * pieceHeight * bytes)
        throw Unreadable();
    // Stays empty when strips are decoded directly into the matrix.
    std::vector<char> piece(asIs ? 0 : size_t(pieceBytes));
    const uint32_t across = tiled ? (width + pieceWidth - 1) / pieceWidth : 1;
    const uint32_t down = (height + pieceHeight - 1) / pieceHeight;
    for (uint32_t j = 0; j < down; ++j) {
        for (uint32_t i = 0; i < across; ++i) {
            const uint32_t x0 = i * pieceWidth, y0 = j * pieceHeight;
            const uint32_t rowsHere = std::min(pieceHeight, height - y0);
            // Tiles at the right and lower edges reach beyond the picture. At width 100 with tiles
            // of 64, the second tile starts at column 64 and gives only 36 columns.
            const uint32_t columns = std::min(pieceWidth, width - x0);
            // A tile is always stored whole, padding included, while the last strip holds only the
            // rows that are left.
            const tmsize_t wanted = tiled ? pieceBytes : tmsize_t(rowsHere) * width * bytes;
            if (asIs) {
                // An error returns -1, which is below the wanted size too, so one comparison
                // catches failed and short reads.
                if (TIFFReadEncodedStrip(m_tiff, TIFFComputeStrip(m_tiff, y0, 0), values + size_t(y0) * width, wanted)
                    < wanted)
                    throw Unreadable();
                continue;
            }
            const tmsize_t got = tiled ? TIFFReadEncodedTile(m_tiff, TIFFComputeTile(m_tiff, x0, y0, 0, 0),
                                                             piece.data(), pieceBytes)
                                       : TIFFReadEncodedStrip(m_tiff, TIFFComputeStrip(m_tiff, y0, 0), piece.data(),
                                                              wanted);
            if (got < wanted)
                throw Unreadable();
            // libtiff hands the samples over in this machine's byte order.
            for (uint32_t y = 0; y < rowsHere; ++y)
                ConvertSamples(piece.data() + size_t(y) * pieceWidth * bytes, columns, type, false, m_transform,
                               values + size_t(y0 + y) * width + x0);
        }
    }
    rows->appendBlock(values, height, block);
    return TemperatureMatrix(rows);
}
