/*
 * Reads matrix files that carry no header, so their shape has to come from a text such as
 * "640x512:uint16". ParseRawLayout turns that text into a layout; the constructor opens the file,
 * works out the bytes of one frame and from them the number of frames, and refuses a size that
 * does not come out even. frame() builds on both: it seeks to the frame, reads it in pieces of
 * whole rows and converts them into one block of floats.
 */
#include "formats/HeadlessRawReader.h"

#include "model/Failure.h"
#include "model/IoFailure.h"

#include <QRegularExpression>
#include <limits>
#include <vector>

namespace {

struct TypeName {
    const char *name;
    SampleType type;
};

constexpr TypeName kTypeNames[] = {
    {"int8", SampleType::Int8},       {"uint8", SampleType::UInt8},     {"int16", SampleType::Int16},
    {"uint16", SampleType::UInt16},   {"int32", SampleType::Int32},     {"uint32", SampleType::UInt32},
    {"float32", SampleType::Float32}, {"float64", SampleType::Float64},
};

// Rows read at a time: a few MiB however wide the picture.
constexpr qint64 kPieceBytes = qint64(4) << 20;

} // namespace

std::optional<RawLayout> ParseRawLayout(const QString &text)
{
    // The type is matched lazily so that a trailing "le" or "be" lands in the fourth group:
    // "int16be" splits into "int16" and "be", where a greedy match would keep the suffix in the
    // type. At most six digits keep toInt() from overflowing.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,6})[xX×](\\d{1,6}):([a-z0-9]+?)(le|be)?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    RawLayout layout;
    layout.width = match.captured(1).toInt();
    layout.height = match.captured(2).toInt();
    layout.bigEndian = match.captured(4) == u"be";
    // The pattern lets a zero through, as in "0x512:uint8"; the frame size made of these is
    // divided by later and must not be zero.
    if (layout.width < 1 || layout.height < 1)
        return std::nullopt;
    for (const TypeName &name : kTypeNames) {
        if (match.captured(3) == QLatin1String(name.name)) {
            layout.type = name.type;
            return layout;
        }
    }
    return std::nullopt;
}

HeadlessRawReader::HeadlessRawReader(const QString &path, const RawLayout &layout, const ValueTransform &transform)
    : m_file(path), m_layout(layout), m_transform(transform)
{
    RequireIoSuccess([this] { return m_file.open(QIODevice::ReadOnly); });
    // Widened before multiplying: 999999 × 999999 values of 8 bytes are far beyond an int.
    m_frameBytes = qint64(layout.width) * layout.height * SampleBytes(layout.type);
    const qint64 size = m_file.size();
    // Catches the empty file too, which the next test would let pass as a multiple with no frames.
    if (size < m_frameBytes)
        throw Failure(QStringLiteral("Die Datei hat %1 Byte, zu wenig für ein Bild von %2 × %3 Werten mit je %4 Byte")
                          .arg(size)
                          .arg(layout.width)
                          .arg(layout.height)
                          .arg(SampleBytes(layout.type)));
    if (size % m_frameBytes != 0)
        throw Failure(
            QStringLiteral("Die Datei hat %1 Byte, kein Vielfaches der %2 Byte eines Bildes von %3 × %4 Werten")
                .arg(size)
                .arg(m_frameBytes)
                .arg(layout.width)
                .arg(layout.height));
    m_frames = size / m_frameBytes;
    // frameCount() narrows the number to int.
    if (m_frames > std::numeric_limits<int>::max())
        throw Failure(QStringLiteral("Die Datei hat zu viele Bilder"));
}

TemperatureMatrix HeadlessRawReader::frame(int index)
{
    const qint64 rowBytes = qint64(m_layout.width) * SampleBytes(m_layout.type);
    auto rows = std::make_shared<FloatRows>(m_layout.width, m_layout.height);
    float *values = rows->append(m_layout.height);
    // Swapped when file and machine differ: "int16be" on a little-endian machine is, "int16" there
    // is not.
    const bool swap = m_layout.bigEndian != (Q_BYTE_ORDER == Q_BIG_ENDIAN);
    if (!m_file.seek(qint64(index) * m_frameBytes))
        throw Failure(QStringLiteral("Die Datei ist nicht lesbar"));
    // 640 uint16 values make rows of 1280 bytes, 3276 to a piece; a row of more than 4 MiB would
    // give 0 and never advance the loop, hence at least one.
    const qint64 rowsPerPiece = std::max<qint64>(1, kPieceBytes / rowBytes);
    std::vector<char> piece(size_t(std::min<qint64>(rowsPerPiece, m_layout.height) * rowBytes));
    for (qint64 y = 0; y < m_layout.height; y += rowsPerPiece) {
        const qint64 rowsHere = std::min<qint64>(rowsPerPiece, m_layout.height - y);
        const qint64 bytes = rowsHere * rowBytes;
        qint64 got = 0;
        RequireIoSuccess([&] {
            got = m_file.read(piece.data(), bytes);
            return got >= 0;
        });
        if (got != bytes)
            throw Failure(QStringLiteral("Die Datei ist kürzer geworden, während sie gelesen wurde"));
        ConvertSamples(piece.data(), rowsHere * m_layout.width, m_layout.type, swap, m_transform,
                       values + y * m_layout.width);
    }
    return TemperatureMatrix(rows);
}
