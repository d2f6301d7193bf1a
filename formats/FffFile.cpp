/*
 * Turns an FFF block held in memory into a description of its frame and then into 16-bit samples.
 * ReadFffFrameInfo settles the byte order, walks the directory and passes the raw data and camera
 * records to their readers, which fill one FffFrameInfo. DecodeFffImage comes second: it needs the
 * same block start and that FffFrameInfo, and relies on the offsets and sizes checked in the first
 * pass. Fields of the block are read through OrderedBytes, which throws when a read would leave
 * its range. Embedded PNG and TIFF pictures must state the size the record gives before they are
 * decoded.
 */
#include "formats/FffFile.h"

#include "formats/JpegLsImage.h"
#include "formats/PngMatrixReader.h"
#include "formats/TiffDevice.h"
#include "formats/TiffMatrixReader.h"
#include "model/Failure.h"

#include <QBuffer>
#include <QTimeZone>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <tiffio.h>

namespace {

constexpr int kRawDataRecord = 0x01;
constexpr int kCameraInfoRecord = 0x20;
constexpr qsizetype kHeaderLength = 0x20;
constexpr qsizetype kEntryLength = 32;
constexpr qsizetype kImageStart = 0x20;
// The camera info record up to R2 (0x30c + 4); the time of capture after
// it is read where the record holds it.
constexpr qsizetype kCameraInfoLength = 0x310;
constexpr qsizetype kCaptureTime = 0x384;
constexpr double kZeroCelsius = 273.15;

// Bytes of a block read in one byte order, every read checked against
// their end.
class OrderedBytes
{
public:
    OrderedBytes(const char *data, qsizetype size, bool bigEndian) : m_data(data), m_size(size), m_big(bigEndian) {}

    bool holds(qint64 offset, qint64 length) const
    {
        // Compares with the room left instead of adding offset and length, so large values cannot
        // overflow. With 100 bytes, offset 96 and length 4 fit (4 <= 4), offset 97 does not (4 <=
        // 3). An empty range at the very end counts as held.
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }
    const char *at(qint64 offset, qint64 length) const
    {
        if (!holds(offset, length))
            throw DamagedFffBlock(QStringLiteral("ein Eintrag liegt außerhalb des Blocks"));
        return m_data + offset;
    }
    qint16 int16(qint64 offset) const
    {
        const char *p = at(offset, 2);
        return m_big ? qFromBigEndian<qint16>(p) : qFromLittleEndian<qint16>(p);
    }
    qint32 int32(qint64 offset) const
    {
        const char *p = at(offset, 4);
        return m_big ? qFromBigEndian<qint32>(p) : qFromLittleEndian<qint32>(p);
    }
    double float32(qint64 offset) const
    {
        // The byte order is settled on the integer bits first; only then are they copied into a
        // float, as a float with swapped bytes would have no meaning.
        const quint32 bits = quint32(int32(offset));
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // A text of fixed room, up to its first NUL.
    QString text(qint64 offset, qint64 room) const
    {
        const char *p = at(offset, room);
        // The search stops at the end of the room, since a text that fills it completely has no
        // NUL.
        const void *nul = std::memchr(p, 0, size_t(room));
        const qsizetype length = nul ? static_cast<const char *>(nul) - p : room;
        return QString::fromLatin1(p, length).trimmed();
    }
    bool bigEndian() const { return m_big; }
    qsizetype size() const { return m_size; }

private:
    const char *m_data;
    qsizetype m_size;
    bool m_big;
};

// A record reads in the order that makes its first int16 2.
OrderedBytes RecordBytes(const char *block, qint64 offset, qint64 length, bool blockBigEndian)
{
    // The caller must have checked that offset and length lie inside the block, as the pointer is
    // moved here without a test. Offsets into the result count from the start of the record. In a
    // big-endian block the first bytes 00 02 give 2 and keep the order; 02 00 give 512, so the
    // record is read as little-endian.
    const OrderedBytes asBlock(block + offset, qsizetype(length), blockBigEndian);
    if (length >= 2 && asBlock.int16(0) == 2)
        return asBlock;
    return OrderedBytes(block + offset, qsizetype(length), !blockBigEndian);
}

bool VersionFits(qint32 version)
{
    // The narrow range is what tells the byte orders apart: the bytes 00 00 00 65 are 101 read
    // big-endian but 1694498816 read little-endian, so a version cannot fit both ways.
    return version >= 100 && version <= 199;
}

double Celsius(double kelvin)
{
    return kelvin - kZeroCelsius;
}

void ReadCameraInfo(const OrderedBytes &record, FffFrameInfo &info)
{
    // One test covers the fixed fields below, the last of which ends at 0x30c + 4 = 0x310.
    if (record.size() < kCameraInfoLength)
        throw DamagedFffBlock(QStringLiteral("der Datensatz mit den Angaben der Kamera ist zu kurz"));
    CameraParameters &p = info.recorded;
    p.emissivity = record.float32(0x20);
    p.distance = record.float32(0x24);
    p.reflected = Celsius(record.float32(0x28));
    p.atmosphere = Celsius(record.float32(0x2c));
    p.windowTemperature = Celsius(record.float32(0x30));
    p.window = record.float32(0x34);
    // Stored 0.5 becomes 50, while a stored 50 stays 50.
    const double humidity = record.float32(0x3c);
    // A fraction, though some cameras store percent.
    p.humidity = humidity > 2 ? humidity : humidity * 100;
    PlanckConstants &c = info.constants;
    c.r1 = record.float32(0x58);
    c.b = record.float32(0x5c);
    c.f = record.float32(0x60);
    c.alpha1 = record.float32(0x70);
    c.alpha2 = record.float32(0x74);
    c.beta1 = record.float32(0x78);
    c.beta2 = record.float32(0x7c);
    c.x = record.float32(0x80);
    // Stored as an integer, unlike the other constants, which are floats.
    c.o = record.int32(0x308);
    c.r2 = record.float32(0x30c);
    info.model = record.text(0xd4, 32);
    info.serial = record.text(0x104, 16);
    info.lens = record.text(0x170, 32);
    // Ten bytes: four for the seconds, four whose low half holds the milliseconds, two for the
    // zone. A shorter record is no damage; it leaves the time of capture invalid.
    if (record.holds(kCaptureTime, 10)) {
        // Taken as unsigned, so that times after January 2038 do not turn negative.
        const qint64 seconds = quint32(record.int32(kCaptureTime));
        const int milliseconds = record.int32(kCaptureTime + 4) & 0xffff;
        // Minutes west of UTC, as the local clock is behind.
        const int zoneMinutes = record.int16(kCaptureTime + 8);
        // Zero seconds or implausible parts also leave the time invalid instead of failing the
        // whole frame. The sign is turned because QTimeZone counts seconds east of UTC: a stored
        // -60 becomes +3600.
        if (seconds != 0 && milliseconds < 1000 && std::abs(zoneMinutes) <= 18 * 60)
            info.captured = QDateTime::fromMSecsSinceEpoch(seconds * 1000 + milliseconds, QTimeZone(-zoneMinutes * 60));
    }
}

void ReadRawDataHeader(const OrderedBytes &record, qint64 recordOffset, FffFrameInfo &info)
{
    if (record.size() < kImageStart)
        throw DamagedFffBlock(QStringLiteral("der Datensatz des Rohbilds ist zu kurz"));
    info.width = record.int16(2);
    info.height = record.int16(4);
    // A stored size above 32767 arrives negative and is refused here. The limit of 2^24 pixels
    // also keeps the sample vectors made later to 32 MiB at most.
    if (info.width <= 0 || info.height <= 0 || qint64(info.width) * info.height > kLargestFffFrame)
        throw DamagedFffBlock(QStringLiteral("unmögliche Größe des Rohbilds %1 × %2").arg(info.width).arg(info.height));
    // Changed from an offset in the record to one in the block, since DecodeFffImage is given only
    // the block.
    info.imageOffset = qsizetype(recordOffset + kImageStart);
    info.imageLength = record.size() - kImageStart;
    info.imageBigEndian = record.bigEndian();
    // Asking for zero bytes allows a record that ends right after its header; startsWith compares
    // the length before it touches a byte.
    const uchar *image = reinterpret_cast<const uchar *>(record.at(kImageStart, 0));
    const auto startsWith = [&](const char *magic, qsizetype length) {
        return info.imageLength >= length && std::memcmp(image, magic, size_t(length)) == 0;
    };
    // The first bytes decide the kind, and data without a known signature stays Raw16. That kind
    // needs two bytes per pixel, 614400 for 640 × 480, and DecodeFffImage copies that many without
    // testing again.
    if (startsWith("\x89PNG\r\n\x1a\n", 8))
        info.kind = FffImageKind::Png;
    else if (startsWith("II*\0", 4) || startsWith("MM\0*", 4))
        info.kind = FffImageKind::Tiff;
    else if (startsWith("\xff\xd8\xff\xf7", 4))
        info.kind = FffImageKind::JpegLs;
    else if (info.imageLength < qint64(info.width) * info.height * 2)
        throw DamagedFffBlock(QStringLiteral("das Rohbild %1 × %2 ist unvollständig").arg(info.width).arg(info.height));
}

Failure SizeDiffers(const FffFrameInfo &info, qint64 width, qint64 height)
{
    return DamagedFffBlock(QStringLiteral("das eingebettete Bild hat %1 × %2 Pixel, der Datensatz nennt %3 × %4")
                               .arg(width)
                               .arg(height)
                               .arg(info.width)
                               .arg(info.height));
}

// The size a PNG's header states, read before anything is decoded.
void RequirePngSize(const uchar *png, qsizetype length, const FffFrameInfo &info)
{
    // The signature takes 8 bytes and the chunk length 4, so the type stands at 12, the width at
    // 16 and the height at 20, ending at 24. Testing these first keeps a damaged header from
    // making the decoder allocate a huge picture.
    if (length < 24 || std::memcmp(png + 12, "IHDR", 4) != 0)
        throw DamagedFffBlock(QStringLiteral("das eingebettete PNG ist beschädigt"));
    const quint32 width = qFromBigEndian<quint32>(png + 16), height = qFromBigEndian<quint32>(png + 20);
    if (width != quint32(info.width) || height != quint32(info.height))
        throw SizeDiffers(info, width, height);
}

void RequireTiffSize(QBuffer &buffer, const FffFrameInfo &info)
{
    tiff *file = OpenTiffOnDevice(buffer, "r");
    if (!file)
        throw DamagedFffBlock(QStringLiteral("das eingebettete TIFF ist beschädigt"));
    // A missing tag leaves its zero, which then fails the comparison, as the record's sizes are
    // positive.
    uint32_t width = 0, height = 0;
    TIFFGetField(file, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(file, TIFFTAG_IMAGELENGTH, &height);
    // A strip or tile is read whole: one far larger than the picture is damage.
    const qint64 piece = TIFFIsTiled(file) ? qint64(TIFFTileSize64(file)) : qint64(TIFFStripSize64(file));
    // Closed before the tests below, so that a throw does not leak the handle.
    TIFFClose(file);
    buffer.seek(0);
    if (width != uint32_t(info.width) || height != uint32_t(info.height))
        throw SizeDiffers(info, width, height);
    // Allows 16 bytes per pixel plus 1 MiB: for 640 × 480 that is 4915200 + 1048576 = 5963776
    // bytes.
    if (piece > qint64(info.width) * info.height * 16 + (qint64(1) << 20))
        throw DamagedFffBlock(QStringLiteral("das eingebettete TIFF ist beschädigt"));
}

// The 16-bit samples of a matrix that a PNG or TIFF reader made.
std::vector<uint16_t> SamplesOf(const TemperatureMatrix &matrix, const FffFrameInfo &info, bool swapped)
{
    // The loops below run over the record's size, so a smaller matrix would be read past its end.
    if (matrix.width() != info.width || matrix.height() != info.height)
        throw SizeDiffers(info, matrix.width(), matrix.height());
    std::vector<uint16_t> samples(size_t(info.width) * size_t(info.height));
    for (int y = 0; y < info.height; ++y) {
        const float *row = matrix.row(y);
        uint16_t *out = samples.data() + size_t(y) * size_t(info.width);
        for (int x = 0; x < info.width; ++x) {
            const float value = row[x];
            // Written as a negation so that NaN fails too; converting it or a value out of range
            // to an integer would be undefined. A float holds each whole number up to 65535
            // exactly, so no sample is changed on its way through the matrix.
            if (!(value >= 0 && value <= 65535))
                throw DamagedFffBlock(QStringLiteral("das eingebettete Bild hat keine 16-Bit-Werte"));
            const uint16_t sample = uint16_t(value);
            out[x] = swapped ? qbswap(sample) : sample;
        }
    }
    return samples;
}

} // namespace

Failure DamagedFffBlock(const QString &what)
{
    return Failure(QStringLiteral("Die Rohdaten der Wärmebildkamera sind beschädigt: %1").arg(what));
}

bool IsFffStart(const char *bytes, qsizetype size)
{
    // The size is tested first, so shorter input is refused without being read. The NUL is part of
    // the comparison.
    return size >= 4 && std::memcmp(bytes, "FFF\0", 4) == 0;
}

FffFrameInfo ReadFffFrameInfo(const char *block, qsizetype available)
{
    if (!IsFffStart(block, available))
        throw DamagedFffBlock(QStringLiteral("kein FFF-Block"));
    if (available < kHeaderLength)
        throw DamagedFffBlock(QStringLiteral("der Kopf des FFF-Blocks ist unvollständig"));
    const OrderedBytes little(block, available, false);
    const OrderedBytes big(block, available, true);
    const bool bigEndian = VersionFits(big.int32(0x14));
    if (!bigEndian && !VersionFits(little.int32(0x14)))
        throw DamagedFffBlock(QStringLiteral("unbekannte Version des FFF-Blocks"));
    const OrderedBytes bytes = bigEndian ? big : little;
    const qint64 directory = bytes.int32(0x18);
    const qint64 records = bytes.int32(0x1c);
    // The product is formed in 64 bits, so a large record count cannot wrap round and pass the
    // test. The directory may not overlap the 32 bytes of the header.
    if (records < 0 || directory < kHeaderLength || !bytes.holds(directory, records * kEntryLength))
        throw DamagedFffBlock(QStringLiteral("das Verzeichnis liegt außerhalb des Blocks"));

    FffFrameInfo info;
    info.length = qsizetype(directory + records * kEntryLength);
    bool raw = false, camera = false;
    for (qint64 entry = directory; entry < directory + records * kEntryLength; entry += kEntryLength) {
        // Unused entries are skipped before their offset and length are looked at, so whatever
        // those hold neither fails the block nor lengthens it.
        const int type = bytes.int16(entry);
        if (type == 0)
            continue;
        const qint64 offset = bytes.int32(entry + 12);
        const qint64 length = bytes.int32(entry + 16);
        if (!bytes.holds(offset, length))
            throw DamagedFffBlock(QStringLiteral("ein Datensatz liegt außerhalb des Blocks"));
        // The furthest end counts, not the sum, as records may lie in any order. A directory
        // ending at 512 and a record of 1000 bytes at 512 give 1512.
        info.length = std::max<qsizetype>(info.length, qsizetype(offset + length));
        // The first record of each kind is used; later ones are still range-checked and count
        // towards the length.
        if (type == kRawDataRecord && !raw) {
            ReadRawDataHeader(RecordBytes(block, offset, length, bigEndian), offset, info);
            raw = true;
        } else if (type == kCameraInfoRecord && !camera) {
            ReadCameraInfo(RecordBytes(block, offset, length, bigEndian), info);
            camera = true;
        }
    }
    if (!raw)
        throw DamagedFffBlock(QStringLiteral("der Block hat kein Rohbild"));
    if (!camera)
        throw DamagedFffBlock(QStringLiteral("der Block hat keine Angaben der Kamera"));
    return info;
}

std::vector<uint16_t> DecodeFffImage(const char *block, const FffFrameInfo &info)
{
    const char *image = block + info.imageOffset;
    switch (info.kind) {
    case FffImageKind::Raw16: {
        std::vector<uint16_t> samples(size_t(info.width) * size_t(info.height));
        // Copied bytewise because the image may lie at an odd address in the block.
        std::memcpy(samples.data(), image, samples.size() * 2);
        if (info.imageBigEndian != (Q_BYTE_ORDER == Q_BIG_ENDIAN))
            for (uint16_t &sample : samples)
                sample = qbswap(sample);
        return samples;
    }
    case FffImageKind::Png: {
        RequirePngSize(reinterpret_cast<const uchar *>(image), info.imageLength, info);
        QBuffer buffer;
        // The array refers to the block's bytes without copying them, so the block must stay in
        // place until decoding ends.
        buffer.setData(QByteArray::fromRawData(image, info.imageLength));
        buffer.open(QIODevice::ReadOnly);
        // The cameras store the PNG's samples with their two bytes swapped.
        return SamplesOf(ReadPngMatrix(buffer, ValueTransform()), info, true);
    }
    case FffImageKind::Tiff: {
        QBuffer buffer;
        buffer.setData(QByteArray::fromRawData(image, info.imageLength));
        buffer.open(QIODevice::ReadOnly);
        RequireTiffSize(buffer, info);
        TiffMatrixReader reader(buffer, ValueTransform());
        // No swap here, since a TIFF names its own byte order in its first two bytes.
        return SamplesOf(reader.frame(0), info, false);
    }
    case FffImageKind::JpegLs:
        break;
    }
    return DecodeJpegLsImage(image, info.imageLength, info.width, info.height);
}
