/*
 * Builds thermal camera data in memory from a SyntheticFrame. FffBlock has the raw samples and the
 * camera values laid out as two byte records, then places them behind a header and a directory
 * that points to them. The raw record may carry its samples encoded as PNG, TIFF or JPEG-LS.
 * RadiometricJpeg cuts a finished block into APP1 segments and splices them into a small JPEG.
 */
#include "fffwriter/FffWriter.h"

#include "formats/TiffDevice.h"

#include <charls/charls.h>

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <cstring>
#include <tiffio.h>

namespace {

// Bytes written in one byte order.
class Ordered
{
public:
    // The buffer has its final size from the start and is filled with zeros, so each offset that
    // is never written reads as 0. Writes aren't checked against the size; callers must size it
    // for their last field.
    Ordered(qsizetype size, bool bigEndian) : m_bytes(size, '\0'), m_big(bigEndian) {}

    void int16(qsizetype at, qint16 value) { put(at, value); }
    void int32(qsizetype at, qint32 value) { put(at, value); }
    void float32(qsizetype at, float value)
    {
        // Copies the float's bit pattern into an integer so that put() can order its bytes: 1.0f
        // is 0x3f800000, stored little-endian as 00 00 80 3f.
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        put(at, qint32(bits));
    }
    void text(qsizetype at, const QByteArray &text)
    {
        std::memcpy(m_bytes.data() + at, text.constData(), size_t(text.size()));
    }
    void bytes(qsizetype at, const QByteArray &bytes) { text(at, bytes); }
    const QByteArray &result() const { return m_bytes; }

private:
    // The argument's type sets how many bytes are written, so the callers' qint16 and qint32 are
    // part of the layout.
    template <class Value>
    void put(qsizetype at, Value value)
    {
        if (m_big)
            qToBigEndian(value, m_bytes.data() + at);
        else
            qToLittleEndian(value, m_bytes.data() + at);
    }

    QByteArray m_bytes;
    bool m_big;
};

// Needs width × height samples in frame.raw. Each sample goes in with its bytes exchanged, 11000
// (0x2af8) as 0xf82a, so a reader has to swap them back.
QByteArray PngOf(const SyntheticFrame &frame)
{
    QImage image(frame.width, frame.height, QImage::Format_Grayscale16);
    for (int y = 0; y < frame.height; ++y) {
        auto *row = reinterpret_cast<uint16_t *>(image.scanLine(y));
        for (int x = 0; x < frame.width; ++x)
            row[x] = qbswap(frame.raw[size_t(y) * size_t(frame.width) + size_t(x)]); // as the cameras store them
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray TiffOf(const SyntheticFrame &frame)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    tiff *file = OpenTiffOnDevice(buffer, "w");
    TIFFSetField(file, TIFFTAG_IMAGEWIDTH, uint32_t(frame.width));
    TIFFSetField(file, TIFFTAG_IMAGELENGTH, uint32_t(frame.height));
    TIFFSetField(file, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(file, TIFFTAG_BITSPERSAMPLE, uint16_t(16));
    TIFFSetField(file, TIFFTAG_SAMPLEFORMAT, uint16_t(SAMPLEFORMAT_UINT));
    TIFFSetField(file, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISBLACK));
    // One strip holds the whole picture, which is why the single write to strip 0 below is enough.
    TIFFSetField(file, TIFFTAG_ROWSPERSTRIP, uint32_t(frame.height));
    // A copy, because libtiff takes a non-const buffer and may reorder its bytes in place.
    std::vector<uint16_t> samples = frame.raw;
    TIFFWriteEncodedStrip(file, 0, samples.data(), tmsize_t(samples.size() * 2));
    // Closing writes the TIFF directory, so `bytes` is complete only after this call.
    TIFFClose(file);
    return bytes;
}

QByteArray JpegLsOf(const SyntheticFrame &frame)
{
    charls_jpegls_encoder *encoder = charls_jpegls_encoder_create();
    const charls_frame_info info{uint32_t(frame.width), uint32_t(frame.height), 16, 1};
    size_t size = 0;
    QByteArray bytes;
    if (charls_jpegls_encoder_set_frame_info(encoder, &info) == charls::jpegls_errc::success
        && charls_jpegls_encoder_get_estimated_destination_size(encoder, &size) == charls::jpegls_errc::success) {
        // The estimate is only room to encode into; the array is cut to the bytes really written
        // afterwards. If a step fails the result is empty, and RawRecord then stores plain
        // samples.
        bytes.resize(qsizetype(size));
        size_t written = 0;
        if (charls_jpegls_encoder_set_destination_buffer(encoder, bytes.data(), size) == charls::jpegls_errc::success
            && charls_jpegls_encoder_encode_from_buffer(encoder, frame.raw.data(), frame.raw.size() * 2, 0)
                   == charls::jpegls_errc::success
            && charls_jpegls_encoder_get_bytes_written(encoder, &written) == charls::jpegls_errc::success)
            bytes.resize(qsizetype(written));
        else
            bytes.clear();
    }
    charls_jpegls_encoder_destroy(encoder);
    return bytes;
}

QByteArray RawRecord(const SyntheticFrame &frame, bool bigEndian)
{
    QByteArray image;
    if (frame.image == SyntheticFrame::Image::Png)
        image = PngOf(frame);
    else if (frame.image == SyntheticFrame::Image::Tiff)
        image = TiffOf(frame);
    else if (frame.image == SyntheticFrame::Image::JpegLs)
        image = JpegLsOf(frame);
    // A 0x20-byte header, then the image file or two bytes per sample: 56 bytes for a plain 4 × 3
    // frame.
    Ordered record(0x20 + (image.isEmpty() ? qsizetype(frame.raw.size()) * 2 : image.size()), bigEndian);
    record.int16(0, 2);
    record.int16(2, qint16(frame.width));
    record.int16(4, qint16(frame.height));
    // An encoded image is copied byte for byte whatever the record's order; only plain samples
    // follow it. The cast to qint16 keeps the bits of samples above 32767.
    if (!image.isEmpty())
        record.bytes(0x20, image);
    else
        for (size_t i = 0; i < frame.raw.size(); ++i)
            record.int16(0x20 + qsizetype(i) * 2, qint16(frame.raw[i]));
    return record.result();
}

QByteArray CameraRecord(const SyntheticFrame &frame, bool bigEndian)
{
    Ordered record(0x390, bigEndian);
    record.int16(0, 2);
    record.float32(0x20, frame.emissivity);
    record.float32(0x24, frame.distance);
    record.float32(0x28, frame.reflectedKelvin);
    record.float32(0x2c, frame.atmosphereKelvin);
    record.float32(0x30, frame.windowKelvin);
    record.float32(0x34, frame.windowTransmission);
    record.float32(0x3c, frame.humidity);
    const PlanckConstants &c = frame.constants;
    record.float32(0x58, float(c.r1));
    record.float32(0x5c, float(c.b));
    record.float32(0x60, float(c.f));
    record.float32(0x70, float(c.alpha1));
    record.float32(0x74, float(c.alpha2));
    record.float32(0x78, float(c.beta1));
    record.float32(0x7c, float(c.beta2));
    record.float32(0x80, float(c.x));
    record.int32(0x308, qint32(c.o));
    record.float32(0x30c, float(c.r2));
    // Cutting to 31 or 15 bytes leaves at least one zero from the cleared buffer behind each text,
    // which ends it.
    record.text(0xd4, frame.model.left(31));
    record.text(0x104, frame.serial.left(15));
    record.text(0x170, frame.lens.left(31));
    record.int32(0x384, qint32(frame.unixSeconds));
    record.int32(0x388, frame.milliseconds);
    record.int16(0x38c, qint16(frame.zoneMinutes));
    return record.result();
}

} // namespace

QByteArray FffBlock(const SyntheticFrame &frame)
{
    // Header and directory keep the block's order while both records may take the opposite one: a
    // little-endian block with recordsSwapped holds big-endian records.
    const bool recordOrder = frame.recordsSwapped ? !frame.bigEndian : frame.bigEndian;
    const QByteArray raw = RawRecord(frame, recordOrder);
    const QByteArray camera = CameraRecord(frame, recordOrder);
    const qsizetype directory = 0x40;
    const qsizetype first = directory + 2 * 32;
    Ordered block(first + raw.size() + camera.size(), frame.bigEndian);
    // The explicit length keeps the text after the embedded zero byte, where a plain C string
    // would stop.
    block.text(0, QByteArray("FFF\0Testkamera", 14));
    block.int32(0x14, 100);
    block.int32(0x18, qint32(directory));
    block.int32(0x1c, 2);
    // Fills the first 20 bytes of a 32-byte entry and leaves the rest zero. Offsets count from the
    // start of the block: with a plain 4 × 3 frame the raw record is at 128 and the camera record
    // at 184.
    const auto entry = [&](qsizetype at, int type, qsizetype offset, qsizetype length) {
        block.int16(at, qint16(type));
        block.int16(at + 2, 1);
        block.int32(at + 4, 100);
        block.int32(at + 8, 1);
        block.int32(at + 12, qint32(offset));
        block.int32(at + 16, qint32(length));
    };
    entry(directory, 0x01, first, raw.size());
    entry(directory + 32, 0x20, first + raw.size(), camera.size());
    block.bytes(first, raw);
    block.bytes(first + raw.size(), camera);
    return block.result();
}

QByteArray PlainJpeg()
{
    QImage visible(16, 12, QImage::Format_RGB32);
    visible.fill(Qt::darkRed);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    visible.save(&buffer, "JPEG");
    return jpeg;
}

QByteArray RadiometricJpeg(const QByteArray &block, int chunk)
{
    QByteArray jpeg = PlainJpeg();
    QByteArray segments;
    // Rounds up, so 1096 bytes in chunks of 500 give three parts, the last of 96. `chunk` must be
    // above zero, and the index and last index are one byte each, which limits a block to 256
    // parts.
    const int chunks = int((block.size() + chunk - 1) / chunk);
    for (int i = 0; i < chunks; ++i) {
        const QByteArray part = block.mid(qsizetype(i) * chunk, chunk);
        // The length counts itself and the 8 bytes before the data but not the marker. It has 16
        // bits, so a part can have at most 65525 bytes.
        const qsizetype length = 2 + 8 + part.size();
        segments += QByteArray("\xff\xe1", 2);
        segments += char(length >> 8);
        segments += char(length & 0xff);
        segments += QByteArray("FLIR\0\x01", 6);
        segments += char(i);
        segments += char(chunks - 1);
        segments += part;
    }
    // The first two bytes are the JPEG's start marker, which has to stay in front of the segments.
    return jpeg.left(2) + segments + jpeg.mid(2);
}

std::vector<uint16_t> RawRamp(int width, int height, uint16_t low, uint16_t high)
{
    std::vector<uint16_t> raw(size_t(width) * size_t(height));
    // Signed, so `high` below `low` gives a falling ramp. Values run evenly from the first pixel
    // to the last and are truncated: 4 × 3 with the defaults gives 11000, 11181 and so on up to
    // 13000. The divisor is at least 1, so a single pixel gets `low`.
    const double span = double(high - low);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            raw[size_t(y) * size_t(width) + size_t(x)] =
                uint16_t(low + span * (double(x) + double(y) * width) / std::max(1.0, double(width) * height - 1));
    return raw;
}
