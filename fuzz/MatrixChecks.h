#pragma once

// What a binary matrix the readers accept promises: frames of the size the
// file gives, whose values written back in another form (float32 .npy in
// C order, float64 .npy in Fortran order, float32 TIFF) read back the
// same values, no temperature (NaN, an infinity) where none. The fuzz targets and the regression
// test hold every input to it.
// Header-only so that the normal test build can use it without the fuzz tree.

#include "formats/MatrixReader.h"
#include "formats/PngMatrixReader.h"
#include "formats/TiffDevice.h"
#include "fuzz/TiffPages.h"
#include "model/Failure.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <tiffio.h>
#include <vector>

namespace MatrixChecks {

// Pictures beyond this many pixels are not read: a few bytes may claim a
// picture of gigabytes, which the reader rightly allocates before it finds
// the data short, and which would only slow the fuzzer down.
constexpr qint64 kLargestPicture = qint64(1) << 22;
constexpr int kMostFrames = 8;

struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<float> values;
};

inline Frame FrameOf(const TemperatureMatrix &matrix)
{
    Frame frame{matrix.width(), matrix.height(), {}};
    for (int y = 0; y < matrix.height(); ++y)
        frame.values.insert(frame.values.end(), matrix.row(y), matrix.row(y) + matrix.width());
    return frame;
}

inline QString ScratchPath(const QString &name)
{
    static QTemporaryDir scratch;
    return scratch.filePath(name);
}

inline bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The frames of a matrix file; empty when the reader refuses it.
inline std::vector<Frame> ReadFrames(const QString &path)
{
    std::vector<Frame> frames;
    try {
        const std::unique_ptr<MatrixReader> reader = OpenMatrixFile(path, ValueTransform{});
        for (int f = 0; f < std::min(reader->frameCount(), kMostFrames); ++f) {
            frames.push_back(FrameOf(reader->frame(f)));
            reader->requireIntact();
        }
    } catch (const Failure &) {
        frames.clear();
    } catch (const std::bad_alloc &) {
        frames.clear();
    }
    return frames;
}

// An .npy of the frames: float32 little-endian in C order, or float64
// big-endian in Fortran order (element (f, y, x) at f + F · (y + H · x)).
inline QByteArray NpyOf(const std::vector<Frame> &frames, bool fortranFloat64)
{
    const qsizetype count = qsizetype(frames.size());
    const int width = frames[0].width, height = frames[0].height;
    QByteArray header = QByteArray("{'descr': '") + (fortranFloat64 ? ">f8" : "<f4") + "', 'fortran_order': "
                        + (fortranFloat64 ? "True" : "False") + ", 'shape': (" + QByteArray::number(count) + ", "
                        + QByteArray::number(height) + ", " + QByteArray::number(width) + "), }";
    header += QByteArray(63 - (10 + header.size()) % 64, ' ') + '\n';
    QByteArray bytes("\x93NUMPY\x01\x00", 8);
    const quint16 length = qToLittleEndian(quint16(header.size()));
    bytes.append(reinterpret_cast<const char *>(&length), 2);
    bytes += header;
    const qsizetype pixels = qsizetype(width) * height;
    if (!fortranFloat64) {
        for (const Frame &frame : frames)
            bytes.append(reinterpret_cast<const char *>(frame.values.data()), pixels * 4);
        return bytes;
    }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            for (const Frame &frame : frames) {
                const double value = qToBigEndian(double(frame.values[size_t(y) * width + x]));
                bytes.append(reinterpret_cast<const char *>(&value), 8);
            }
    return bytes;
}

// A TIFF of the frames, one float32 page each, two rows a strip.
inline QByteArray TiffOf(const std::vector<Frame> &frames)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    tiff *file = OpenTiffOnDevice(buffer, "w");
    if (!file)
        return {};
    for (const Frame &frame : frames) {
        StartOneChannelPage(file, uint32_t(frame.width), uint32_t(frame.height), 32, SAMPLEFORMAT_IEEEFP,
                            COMPRESSION_NONE);
        TIFFSetField(file, TIFFTAG_ROWSPERSTRIP, uint32_t(2));
        for (int y = 0; y < frame.height; y += 2) {
            const int rows = std::min(2, frame.height - y);
            TIFFWriteEncodedStrip(file, uint32_t(y / 2), const_cast<float *>(frame.values.data() + size_t(y) * frame.width),
                                  tmsize_t(rows) * frame.width * 4);
        }
        TIFFWriteDirectory(file);
    }
    TIFFClose(file);
    return buffer.data();
}

// The same temperature: equal, or both none (NaN or an infinity: float32
// read as it is keeps an infinity, a converted sample becomes NaN). -0 and
// 0 are one (a converted sample comes out as 0).
inline bool SameValue(float a, float b)
{
    return (!std::isfinite(a) && !std::isfinite(b)) || a == b;
}

// Whether `again` holds the frames, value for value.
inline QString Compare(const std::vector<Frame> &frames, const std::vector<Frame> &again, const QString &form)
{
    if (again.size() != frames.size())
        return QStringLiteral("%1: %2 frames read back as %3").arg(form).arg(frames.size()).arg(again.size());
    for (size_t f = 0; f < frames.size(); ++f) {
        if (again[f].width != frames[f].width || again[f].height != frames[f].height)
            return QStringLiteral("%1: frame %2 of %3 x %4 read back as %5 x %6")
                .arg(form)
                .arg(f)
                .arg(frames[f].width)
                .arg(frames[f].height)
                .arg(again[f].width)
                .arg(again[f].height);
        for (size_t i = 0; i < frames[f].values.size(); ++i)
            if (!SameValue(frames[f].values[i], again[f].values[i]))
                return QStringLiteral("%1: frame %2, value %3 is %4, read back %5")
                    .arg(form)
                    .arg(f)
                    .arg(i)
                    .arg(double(frames[f].values[i]))
                    .arg(double(again[f].values[i]));
    }
    return QString();
}

// The frames as the reader gave them, written back in each form that holds
// them and read again.
inline QString CheckFrames(const std::vector<Frame> &frames)
{
    if (frames.empty())
        return QString();
    bool oneSize = true;
    for (const Frame &frame : frames) {
        if (frame.width < 1 || frame.height < 1 || frame.values.size() != size_t(frame.width) * size_t(frame.height))
            return QStringLiteral("a frame of %1 x %2 with %3 values").arg(frame.width).arg(frame.height).arg(frame.values.size());
        oneSize = oneSize && frame.width == frames[0].width && frame.height == frames[0].height;
    }
    struct Form
    {
        const char *name;
        QByteArray bytes;
    };
    // The pages of a TIFF may differ in size, the frames of an array not.
    std::vector<Form> forms{{"m.tif", TiffOf(frames)}};
    if (oneSize) {
        forms.push_back({"m.npy", NpyOf(frames, false)});
        forms.push_back({"f.npy", NpyOf(frames, true)});
    }
    for (const Form &form : forms) {
        const QString path = ScratchPath(QString::fromLatin1(form.name));
        if (!WriteFile(path, form.bytes))
            return QStringLiteral("cannot write %1").arg(path);
        const QString problem = Compare(frames, ReadFrames(path), QString::fromLatin1(form.name));
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

// Whether a TIFF claims no page larger than the fuzzer reads.
inline bool SmallTiff(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    tiff *file = OpenTiffOnDevice(buffer, "r");
    if (!file)
        return true;
    bool small = true;
    for (int page = 0; small && page < kMostFrames; ++page) {
        uint32_t width = 0, height = 0, pieceWidth = 0, pieceHeight = 0;
        TIFFGetField(file, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(file, TIFFTAG_IMAGELENGTH, &height);
        const bool tiled = TIFFIsTiled(file);
        TIFFGetField(file, tiled ? TIFFTAG_TILEWIDTH : TIFFTAG_IMAGEWIDTH, &pieceWidth);
        TIFFGetFieldDefaulted(file, tiled ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP, &pieceHeight);
        // In double: two 32-bit sizes multiplied can pass a signed 64-bit number.
        small = double(width) * height <= kLargestPicture
                && double(pieceWidth) * double(std::min<qint64>(pieceHeight, std::max<qint64>(height, 1))) <= kLargestPicture;
        if (!TIFFReadDirectory(file))
            break;
    }
    TIFFClose(file);
    return small;
}

inline QString CheckFile(const QByteArray &bytes, const QString &name)
{
    const QString path = ScratchPath(QStringLiteral("input-") + name);
    if (!WriteFile(path, bytes))
        return QStringLiteral("cannot write %1").arg(path);
    return CheckFrames(ReadFrames(path));
}

inline QString CheckNpy(const QByteArray &bytes)
{
    return CheckFile(bytes, QStringLiteral("a.npy"));
}

inline QString CheckTiff(const QByteArray &bytes)
{
    return SmallTiff(bytes) ? CheckFile(bytes, QStringLiteral("a.tif")) : QString();
}

// A grey PNG read as a matrix, also written back as a 16-bit grey PNG.
inline QString CheckPng(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer, "png").size();
    if (qint64(size.width()) * size.height() > kLargestPicture)
        return QString();
    const QString path = ScratchPath(QStringLiteral("input-a.png"));
    if (!WriteFile(path, bytes))
        return QStringLiteral("cannot write %1").arg(path);
    const std::vector<Frame> accepted = ReadFrames(path);
    QString problem = CheckFrames(accepted);
    if (!problem.isEmpty() || accepted.empty())
        return problem;
    const Frame &frame = accepted[0];
    QImage again(frame.width, frame.height, QImage::Format_Grayscale16);
    for (int y = 0; y < frame.height; ++y) {
        auto *line = reinterpret_cast<quint16 *>(again.scanLine(y));
        for (int x = 0; x < frame.width; ++x) {
            const float value = frame.values[size_t(y) * frame.width + x];
            if (!(value >= 0 && value <= 65535 && value == std::floor(value)))
                return QStringLiteral("value %1 at %2,%3 is no 16-bit sample").arg(double(value)).arg(x).arg(y);
            line[x] = quint16(value);
        }
    }
    const QString written = ScratchPath(QStringLiteral("again.png"));
    if (!again.save(written, "png"))
        return QStringLiteral("cannot write %1").arg(written);
    return Compare(accepted, ReadFrames(written), QStringLiteral("again.png"));
}

} // namespace MatrixChecks
