/*
 * Reads NumPy arrays of two or three dimensions as frames. The constructor parses the header and
 * checks that the device holds as many bytes as type and shape call for; frame() then takes one of
 * three ways. Floats that need no change are used in place, other arrays in C order are read and
 * converted piece by piece, and arrays in Fortran order are gathered in batches, since their
 * frames lie interleaved. Frames used in place still depend on the file, which is what
 * requireIntact() and intactCheck() are for.
 */
#include "formats/NpyMatrixReader.h"

#include "analysis/GermanLocale.h"
#include "formats/FileBlock.h"
#include "model/Failure.h"

#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr qint64 kPiece = qint64(1) << 20;
// Frames of a Fortran-order array are gathered this many bytes at a time
// (and one frame at least) in each pass over the array.
constexpr qint64 kFortranBatchBytes = qint64(256) << 20;

Failure NotAnArray(const QString &why)
{
    return Failure(QStringLiteral("Keine gültige .npy-Datei: %1").arg(why));
}

Failure TooShort()
{
    return Failure(QStringLiteral("Die .npy-Datei endet vor ihren Daten"));
}

} // namespace

NpyMatrixReader::NpyMatrixReader(QIODevice &device, const ValueTransform &transform)
    : m_device(device), m_transform(transform)
{
    readHeader();
}

void NpyMatrixReader::readHeader()
{
    // Six bytes of signature, two of version, then the header's length in two bytes (version 1) or
    // four (versions 2 and 3). Twelve cover both.
    const QByteArray start = m_device.read(12);
    if (start.size() < 10 || !start.startsWith("\x93NUMPY"))
        throw NotAnArray(QStringLiteral("Kennung fehlt"));
    const int major = quint8(start[6]);
    qint64 headerLength = 0;
    if (major == 1) {
        headerLength = qFromLittleEndian<quint16>(start.constData() + 8);
        // A header of 118 bytes puts the data at 128.
        m_dataStart = 10 + headerLength;
    } else if (major == 2 || major == 3) {
        if (start.size() < 12)
            throw TooShort();
        headerLength = qFromLittleEndian<quint32>(start.constData() + 8);
        m_dataStart = 12 + headerLength;
    } else {
        throw NotAnArray(QStringLiteral("Version %1 unbekannt").arg(major));
    }
    // Keeps a damaged 32-bit length from asking for gigabytes.
    if (headerLength > 1 << 20)
        throw NotAnArray(QStringLiteral("Kopf zu lang"));
    // Back to the header's first byte, 10 or 12: for version 1 the read above went two bytes into
    // it.
    m_device.seek(m_dataStart - headerLength);
    const QString header = QString::fromLatin1(m_device.read(headerLength));

    // Matches a plain type such as '<f4'; a structured type is written as a list, does not match
    // and is refused.
    const QRegularExpressionMatch descr =
        QRegularExpression(QStringLiteral("'descr'\\s*:\\s*'([<>|=])([fiu])(\\d+)'")).match(header);
    SampleType type = SampleType::Float32;
    if (!descr.hasMatch() || !SampleTypeOf(descr.captured(2).at(0).toLatin1(), descr.captured(3).toInt(), type))
        throw NotAnArray(QStringLiteral("Datentyp nicht unterstützt (float32, float64, int8/16/32, uint8/16/32)"));
    m_type = type;
    const bool bigEndian = descr.captured(1) == u">";
    // Single bytes have no order to swap; '>f4' is swapped on a little-endian machine, '<f4' is
    // not.
    m_swapBytes = SampleBytes(type) > 1 && bigEndian != (Q_BYTE_ORDER == Q_BIG_ENDIAN);
    m_fortranOrder = QRegularExpression(QStringLiteral("'fortran_order'\\s*:\\s*True")).match(header).hasMatch();

    const QRegularExpressionMatch shape = QRegularExpression(QStringLiteral("'shape'\\s*:\\s*\\(([^)]*)\\)")).match(header);
    if (!shape.hasMatch())
        throw NotAnArray(QStringLiteral("Form fehlt"));
    QList<qint64> sizes;
    // Empty parts are skipped because a tuple of one ends in a comma: "(5,)" gives one size and is
    // refused below for its dimensions, not as unreadable.
    for (const QString &part : shape.captured(1).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        sizes << part.trimmed().toLongLong(&ok);
        if (!ok || sizes.last() < 0)
            throw NotAnArray(QStringLiteral("Form \"(%1)\" unlesbar").arg(shape.captured(1)));
    }
    if (sizes.size() != 2 && sizes.size() != 3)
        throw Failure(QStringLiteral("Das Feld hat %1; ein Bild braucht 2 (Höhe, Breite) oder 3 "
                                     "(Bilder, Höhe, Breite)")
                          .arg(Counted(sizes.size(), QStringLiteral("Dimension"), QStringLiteral("Dimensionen"))));
    // Removes the frame count, so height and width are at 0 and 1 for either number of dimensions.
    if (sizes.size() == 3)
        m_frames = sizes.takeFirst();
    m_height = sizes[0];
    m_width = sizes[1];
    // Later code divides by the size of a frame, which must not be zero.
    if (m_frames == 0 || m_height == 0 || m_width == 0)
        throw Failure(QStringLiteral("Das Feld ist leer"));
    if (m_height > std::numeric_limits<int>::max() || m_width > std::numeric_limits<int>::max()
        || m_frames > std::numeric_limits<int>::max())
        throw Failure(QStringLiteral("Das Feld ist zu groß für ein Bild"));
    // Reckoned in double, since three sizes near 2^31 would overflow 64 bits. A shape of (2, 480,
    // 640) in float32 needs 2457600 bytes.
    const double needed = double(m_frames) * double(m_height) * double(m_width) * SampleBytes(m_type);
    if (double(m_device.size() - m_dataStart) < needed)
        throw TooShort();
}

TemperatureMatrix NpyMatrixReader::frame(int index)
{
    const qint64 count = m_height * m_width;
    const int bytes = SampleBytes(m_type);
    const qint64 offset = m_dataStart + qint64(index) * count * bytes;
    // A single frame of a single row lies the same way in both orders and takes the direct path.
    if (m_fortranOrder && (m_frames > 1 || m_height > 1))
        return fortranFrame(index);
    auto rows = std::make_shared<FloatRows>(m_width, m_height);
    // Floats must start at a multiple of their alignment to be used in place: with data from byte
    // 128 each float32 frame does, from byte 90 the first does not and is copied below.
    if (ReadsAsIs(m_type, m_swapBytes, m_transform) && offset % qint64(alignof(float)) == 0) {
        // The file holds the matrix as it is used: mapped where it lies
        // (or read, when too many are mapped), not converted.
        if (m_device.size() < offset + count * bytes)
            throw TooShort();
        if (const std::shared_ptr<const char> block = BytesInPlace(m_device, offset, count * bytes, m_handedOut)) {
            // The block goes along with its pointer because the holder here ends with this scope,
            // while the rows go on using the bytes.
            rows->appendBlock(reinterpret_cast<const float *>(block.get()), m_height, block);
            return TemperatureMatrix(rows);
        }
    }
    float *values = rows->append(m_height);
    if (!m_device.seek(offset))
        throw TooShort();
    // A whole number of samples, so none is split between two pieces.
    std::vector<char> piece(size_t(kPiece / bytes * bytes));
    for (qint64 done = 0; done < count;) {
        const qint64 samples = std::min<qint64>(qint64(piece.size()) / bytes, count - done);
        if (m_device.read(piece.data(), samples * bytes) != samples * bytes)
            throw TooShort();
        ConvertSamples(piece.data(), samples, m_type, m_swapBytes, m_transform, values + done);
        done += samples;
    }
    return TemperatureMatrix(rows);
}

// In Fortran order the first index runs fastest: element (f, y, x) lies
// at f + frames · (y + height · x), so every frame spans the whole array.
// One pass over it gathers the frame asked for and those after it that
// fit into a batch; frames are asked for in ascending order.
TemperatureMatrix NpyMatrixReader::fortranFrame(qint64 index)
{
    // A frame handed out is no longer kept; asked for again, it is read again.
    if (index < m_batchStart || index >= m_batchStart + qint64(m_batch.size()) || !m_batch[size_t(index - m_batchStart)])
        readFortranBatch(index);
    // Moved out, which leaves a null in the batch: the memory then belongs to the caller alone,
    // and the test above sees that the frame is gone.
    std::shared_ptr<FloatRows> rows = std::move(m_batch[size_t(index - m_batchStart)]);
    return TemperatureMatrix(rows);
}

void NpyMatrixReader::readFortranBatch(qint64 first)
{
    const qint64 frameBytes = m_height * m_width * qint64(sizeof(float));
    // Counted in floats, as the frames are kept: one of 640 × 480 takes 1228800 bytes, so 218 fit
    // into a batch and 1000 frames take five passes. clamp() needs `first` below the number of
    // frames.
    const qint64 count = std::clamp<qint64>(kFortranBatchBytes / frameBytes, 1, m_frames - first);
    // Lets go of the former batch before the new one is allocated, so two are not held at once.
    m_batch.clear();
    m_batchStart = first;
    std::vector<float *> values;
    for (qint64 f = 0; f < count; ++f) {
        m_batch.push_back(std::make_shared<FloatRows>(m_width, m_height));
        values.push_back(m_batch.back()->append(m_height));
    }
    const int bytes = SampleBytes(m_type);
    const qint64 total = m_frames * m_height * m_width;
    if (!m_device.seek(m_dataStart))
        throw TooShort();
    std::vector<char> piece(size_t(kPiece / bytes * bytes));
    std::vector<float> converted(piece.size() / size_t(bytes));
    // The frame and the place within it of the next element.
    qint64 frame = 0, y = 0, x = 0;
    for (qint64 done = 0; done < total;) {
        const qint64 samples = std::min<qint64>(qint64(converted.size()), total - done);
        if (m_device.read(piece.data(), samples * bytes) != samples * bytes)
            throw TooShort();
        ConvertSamples(piece.data(), samples, m_type, m_swapBytes, m_transform, converted.data());
        for (qint64 k = 0; k < samples; ++k) {
            // Elements of other frames are passed over, but the place below still advances with
            // each one. With 2 frames of height 3, element 7 is frame 1, row 0, column 1: 1 + 2 ·
            // (0 + 3 · 1).
            if (frame >= first && frame < first + count)
                values[size_t(frame - first)][y * m_width + x] = converted[size_t(k)];
            if (++frame == m_frames) {
                frame = 0;
                if (++y == m_height) {
                    y = 0;
                    ++x;
                }
            }
        }
        done += samples;
    }
}

void NpyMatrixReader::requireIntact()
{
    // Empties the list as well, so the next call answers for frames handed out after this one.
    if (m_handedOut.takeLost())
        throw TooShort();
}

std::function<void()> NpyMatrixReader::intactCheck() const
{
    // The check holds the mappings itself and so works after the reader is gone.
    return m_handedOut.laterCheck(TooShort());
}
