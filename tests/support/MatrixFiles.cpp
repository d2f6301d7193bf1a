/*
 * Builds matrix files and runs the readers over them. Npy and HandMadeTiff assemble their bytes in
 * memory, while WriteTiff has libtiff write pages to disk. ForBothOpenings and FailureOfReading
 * take such bytes and open them twice, from a file in a TestFolder and from a QBuffer. A reader
 * reports trouble by throwing Failure, which the one turns into a failed test and the other into
 * the text it returns. ValuesOf flattens a matrix so that Mismatch can compare it with an expected
 * list.
 */
#include "support/MatrixFiles.h"

#include "fuzz/TiffPages.h"
#include "model/Failure.h"
#include "support/MaskFiles.h"
#include "support/TestFolder.h"

#include <QBuffer>
#include <QFile>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstring>

Floats ValuesOf(const TemperatureMatrix &matrix)
{
    Floats values;
    // Row after row, so the value at (x, y) ends up at index y * width + x, the order
    // TiffPage::values uses too.
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            values << matrix.row(y)[x];
    return values;
}

QString Mismatch(const Floats &actual, const Floats &expected, double tolerance)
{
    // Checked first, since the loop indexes both lists by the size of `actual`.
    if (actual.size() != expected.size())
        return QStringLiteral("%1 values instead of %2").arg(actual.size()).arg(expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const bool bothNone = !HasTemperature(actual[i]) && !HasTemperature(expected[i]);
        // Written as !(difference <= tolerance) rather than difference > tolerance: with NaN on
        // one side the difference is NaN, each comparison with it is false, and only the negated
        // form reports the mismatch.
        if (!bothNone && !(std::abs(double(actual[i]) - double(expected[i])) <= tolerance))
            return QStringLiteral("value %1 is %2 instead of %3").arg(i).arg(actual[i]).arg(expected[i]);
    }
    return QString();
}

QByteArray Npy(const QByteArray &descr, bool fortran, const QByteArray &shape, const QByteArray &data)
{
    QByteArray header = "{'descr': '" + descr + "', 'fortran_order': " + (fortran ? "True" : "False")
                        + ", 'shape': " + shape + ", }";
    // Pads with spaces and a final newline until the 10 bytes before the header plus the header
    // fill a multiple of 64. A header of 60 bytes gives 70 % 64 = 6, so 57 spaces and the newline
    // make it 118, and 128 in total.
    header += QByteArray(63 - (10 + header.size()) % 64, ' ') + '\n';
    // The length 8 is given because the literal holds a zero byte, at which a plain C string would
    // end.
    QByteArray bytes("\x93NUMPY\x01\x00", 8);
    // Taken after the padding, since the stored length has to count it.
    const quint16 length = qToLittleEndian(quint16(header.size()));
    bytes.append(reinterpret_cast<const char *>(&length), 2);
    return bytes + header + data;
}

QByteArray HandMadeTiff(quint32 width, quint32 height, quint32 listed, quint32 shift, quint16 bits)
{
    QByteArray bytes("II*\0", 4);
    const auto put32 = [&bytes](quint32 value) {
        const quint32 little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char *>(&little), 4);
    };
    const auto put16 = [&bytes](quint16 value) {
        const quint16 little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char *>(&little), 2);
    };
    const quint32 rowBytes = width * bits / 8;
    const quint32 dataStart = 8;
    // Pixel data exists just for the rows that have a strip entry; `height` in the directory may
    // claim more.
    const quint32 pixels = std::min<quint32>(listed, height) * width;
    const quint32 arrays = dataStart + pixels * bits / 8;
    // Two arrays of `listed` 32-bit numbers, offsets and byte counts, lie between pixels and
    // directory. For 3 x 2 float32 with 2 listed, the pixels fill bytes 8 to 31, the arrays start
    // at 32 and the directory at 48.
    const quint32 ifd = arrays + 8 * listed;
    put32(ifd);
    for (quint32 i = 0; i < pixels; ++i) {
        const float sample = float(i + 1);
        if (bits == 16)
            put16(quint16(i + 1));
        else
            bytes.append(reinterpret_cast<const char *>(&sample), 4);
    }
    // With the numbers above the offsets are 8 and 20, and `shift` moves just the 20.
    for (quint32 s = 0; s < listed; ++s)
        put32(dataStart + s * rowBytes + (s + 1 == listed ? shift : 0));
    for (quint32 s = 0; s < listed; ++s)
        put32(rowBytes);
    const auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        put16(tag);
        put16(type);
        put32(count);
        put32(value);   // a single short lies in the first two bytes
    };
    constexpr quint16 kShort = 3, kLong = 4;
    // The number of entries that follow; it must change with them, and the entries stay in
    // ascending tag order as TIFF demands.
    put16(10);
    entry(256, kLong, 1, width);
    entry(257, kLong, 1, height);
    entry(258, kShort, 1, bits);
    entry(259, kShort, 1, 1);
    entry(262, kShort, 1, 1);
    // A TIFF entry with a single value holds the value itself, one with several holds the offset
    // of their array. Hence one strip puts its offset here directly; the byte counts below follow
    // the same rule.
    entry(273, kLong, listed, listed == 1 ? dataStart + shift : arrays);
    entry(277, kShort, 1, 1);
    entry(278, kLong, 1, 1);
    entry(279, kLong, listed, listed == 1 ? rowBytes : arrays + 4 * listed);
    entry(339, kShort, 1, bits == 16 ? 1 : 3);
    // No further directory: the file ends with this page.
    put32(0);
    return bytes;
}

namespace {

template <class T>
void PutSamples(QByteArray &buffer, qsizetype at, double value)
{
    // `at` counts samples, not bytes. The buffer must already be large enough, as nothing here
    // grows it.
    const T sample = T(value);
    std::memcpy(buffer.data() + at * qsizetype(sizeof(T)), &sample, sizeof(T));
}

// Picks the C++ type that matches the page. A float page that is not 32 bits wide is written as
// double and an integer page that is not 8 bits wide as 16 bits, so `bits` has to be one of those
// widths, or the samples no longer fit the buffer sized from it.
void PutSample(QByteArray &buffer, const TiffPage &page, qsizetype at, double value)
{
    if (page.sampleFormat == SAMPLEFORMAT_IEEEFP)
        page.bits == 32 ? PutSamples<float>(buffer, at, value) : PutSamples<double>(buffer, at, value);
    else if (page.sampleFormat == SAMPLEFORMAT_INT)
        page.bits == 8 ? PutSamples<qint8>(buffer, at, value) : PutSamples<qint16>(buffer, at, value);
    else
        page.bits == 8 ? PutSamples<quint8>(buffer, at, value) : PutSamples<quint16>(buffer, at, value);
}

} // namespace

bool WriteTiff(const QString &path, const QList<TiffPage> &pages)
{
    TIFF *tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return false;
    // Once false it stays false and the && chains below skip further writes, yet the loops run out
    // and the file is still closed.
    bool written = true;
    for (const TiffPage &page : pages) {
        StartOneChannelPage(tif, uint32_t(page.width), uint32_t(page.height), uint16_t(page.bits),
                            uint16_t(page.sampleFormat), uint16_t(page.compression));
        const int bytes = page.bits / 8;
        if (page.tiled) {
            // 16 x 16 tiles: the picture spans several, the last ones cut.
            TIFFSetField(tif, TIFFTAG_TILEWIDTH, uint32_t(16));
            TIFFSetField(tif, TIFFTAG_TILELENGTH, uint32_t(16));
            for (int ty = 0; ty < page.height; ty += 16) {
                for (int tx = 0; tx < page.width; tx += 16) {
                    // A tile is stored in full even where the picture ends inside it. At width 20
                    // the second tile takes columns 16 to 19 and leaves its other 12 columns zero.
                    QByteArray tile(16 * 16 * bytes, '\0');
                    for (int y = ty; y < std::min(ty + 16, page.height); ++y)
                        for (int x = tx; x < std::min(tx + 16, page.width); ++x)
                            PutSample(tile, page, (y - ty) * 16 + (x - tx), page.values[y * page.width + x]);
                    written = written
                              && TIFFWriteEncodedTile(tif, TIFFComputeTile(tif, uint32_t(tx), uint32_t(ty), 0, 0),
                                                      tile.data(), tile.size())
                                     == tile.size();
                }
            }
        } else {
            // One row a strip, set before the first scanline because libtiff lays out its strips
            // by it.
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(1));
            for (int y = 0; y < page.height; ++y) {
                QByteArray row(page.width * bytes, '\0');
                for (int x = 0; x < page.width; ++x)
                    PutSample(row, page, x, page.values[y * page.width + x]);
                written = written && TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1;
            }
        }
        // Finishes the current page; the next turn of the loop starts a new one in the same file.
        written = written && TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    return written;
}

void ForBothOpenings(const QByteArray &bytes, const QString &name, const ValueTransform &transform,
                     const std::function<void(MatrixReader &reader, const char *how)> &check)
{
    try {
        TestFolder folder;
        WriteBytes(folder.path(name), bytes);
        // The reader is a temporary that lives until `check` returns, so `check` must not keep a
        // reference to it. A Failure thrown while `check` reads is caught below as well.
        check(*OpenMatrixFile(folder.path(name), transform), "file");
        // A failed QVERIFY inside `check` leaves just `check`, so the failure has to be asked for
        // here before the second opening.
        if (QTest::currentTestFailed())
            return;
        QBuffer buffer;
        buffer.setData(bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        check(*OpenMatrixDevice(buffer, name, transform), "buffer");
    } catch (const Failure &failure) {
        QFAIL(qPrintable(failure.message()));
    }
}

namespace {

QString FailureOf(const std::function<std::unique_ptr<MatrixReader>()> &open)
{
    try {
        // Reading the first frame belongs to the attempt, as a reader may open a file and fail
        // only on its data.
        open()->frame(0);
    } catch (const Failure &failure) {
        return failure.message();
    }
    return QString();
}

} // namespace

QString FailureOfReading(const QByteArray &bytes, const QString &name)
{
    TestFolder folder;
    WriteBytes(folder.path(name), bytes);
    const QString ofFile = FailureOf([&] { return OpenMatrixFile(folder.path(name), {}); });
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QString ofBuffer = FailureOf([&] { return OpenMatrixDevice(buffer, name, {}); });
    // qFail records the failure without returning, whereas QFAIL contains a bare return that a
    // function with a result cannot hold. The text from the file is still returned.
    if (ofBuffer != ofFile)
        QTest::qFail(qPrintable(QStringLiteral("the buffer fails with \"%1\"").arg(ofBuffer)), __FILE__, __LINE__);
    return ofFile;
}
