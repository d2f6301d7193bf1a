/*
 * Turns a thermal camera's file into matrices of temperatures. The constructors end with the
 * file's bytes behind m_bytes, either mapped or held in memory, and with one entry per frame in
 * m_starts and m_frames. Only these descriptions are read at first; frame() decodes a frame's raw
 * values when asked and converts them with the recorded conditions after the corrections.
 * particulars() reports the same conditions without decoding. The checks at the end look at a
 * file's first bytes only.
 */
#include "formats/CameraReader.h"

#include "analysis/GermanLocale.h"
#include "formats/PlanckModel.h"
#include "formats/RadiometricJpeg.h"
#include "model/Failure.h"
#include "model/IoFailure.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kHeadBytes = 4;

// Conditions the model cannot use: named with the option that mends them.
void RequireUsable(const CameraParameters &parameters)
{
    // The table's order decides which problem is named when several parameters are unusable, since
    // the first one throws.
    for (const CameraParameterKey &key : kCameraParameterKeys) {
        const QString problem = CameraParameterProblem(key.key, parameters.*key.value);
        if (!problem.isEmpty())
            throw Failure(QStringLiteral("Der Parameter %1 der Kamera ist unbrauchbar: %2 (mit --%1 setzen)")
                              .arg(QLatin1String(key.key), problem));
    }
}

std::unique_ptr<QFile> OpenedForReading(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    RequireIoSuccess([&file] { return file->open(QIODevice::ReadOnly); });
    return file;
}

} // namespace

QString CameraParameterProblem(const char *key, double value)
{
    QLocale locale = GermanLocale();
    // Without group separators 1500 is given as 1500, not as 1.500, which could be taken for a
    // fraction.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString given = locale.toString(value, 'g', 10);
    // Must come before the range checks: NaN is not below 0 and infinity lies above -273.15, so
    // the checks of distance and temperatures would let them through.
    if (!std::isfinite(value))
        return QStringLiteral("keine Zahl");
    const auto is = [key](const char *name) { return std::strcmp(key, name) == 0; };
    // Written as a negated range: 0 is refused and 1 accepted.
    if ((is("emissivity") || is("window")) && !(value > 0 && value <= 1))
        return QStringLiteral("%1 liegt nicht über 0 und höchstens bei 1").arg(given);
    if (is("distance") && value < 0)
        return QStringLiteral("ein Abstand von %1 m").arg(given);
    if (is("humidity") && !(value >= 0 && value <= 100))
        return QStringLiteral("%1 % liegt nicht zwischen 0 und 100").arg(given);
    // Temperatures below absolute zero.
    if ((is("reflected") || is("atmosphere") || is("window-temperature")) && !(value > -273.15))
        return QStringLiteral("%1 °C liegt unter dem absoluten Nullpunkt").arg(given);
    // A key without a range of its own has only been checked for being finite.
    return QString();
}

CameraParameters CameraCorrections::appliedTo(const CameraParameters &recorded) const
{
    CameraParameters used = recorded;
    for (const CameraParameterKey &key : kCameraParameterKeys) {
        // Only a listed key overrides; the other members of `values` hold mere defaults, which
        // must not replace what the camera recorded.
        if (keys.contains(QLatin1String(key.key)))
            used.*key.value = values.*key.value;
    }
    return used;
}

Failure NoCameraData()
{
    return Failure(QStringLiteral("Die JPEG-Datei enthält keine Rohdaten einer Wärmebildkamera"));
}

// The opened file is a temporary that lives until the delegated constructor returns. That
// suffices, because the bytes are by then either copied or mapped through another file object.
CameraReader::CameraReader(const QString &path, const CameraCorrections &corrections)
    : CameraReader(*OpenedForReading(path), path, corrections)
{
}

CameraReader::CameraReader(QIODevice &device, const QString &name, const CameraCorrections &corrections)
    : m_path(name), m_corrections(corrections)
{
    // Peeking leaves the device at its first byte, so that readAll() below still gets the whole
    // content.
    const QByteArray head = device.peek(kHeadBytes);
    auto *file = qobject_cast<QFile *>(&device);
    // A JPEG is read whole because its camera data must first be joined from segments, and a
    // device that is no QFile because it has no file to map.
    if (IsJpegStart(head.constData(), head.size()) || !file) {
        QByteArray bytes;
        RequireIoSuccess([&] {
            bytes = device.readAll();
            // readAll() returns what it got even when reading broke off, so a file's error state
            // is asked as well.
            return !file || file->error() == QFileDevice::NoError;
        });
        // Asked again of the whole content, since a device that is no file comes here with either
        // kind of data.
        if (IsJpegStart(bytes.constData(), bytes.size()))
            openJpeg(bytes);
        else
            readFrames(bytes);
        return;
    }
    if (!IsFffStart(head.constData(), head.size()))
        throw DamagedFffBlock(QStringLiteral("kein FFF-Block"));
    // Mapped, not read: a long sequence's frames are read as they are asked
    // for. The mapping has a file of its own, which lives as long as it.
    auto mapped = std::make_shared<QFile>(file->fileName());
    const qsizetype size = qsizetype(file->size());
    uchar *bytes = nullptr;
    RequireIoSuccess([&] { return mapped->open(QIODevice::ReadOnly) && (bytes = mapped->map(0, size)) != nullptr; });
    // Shares ownership of the QFile but points at the mapped bytes: when the last copy of m_bytes
    // goes, the file is destroyed and the mapping with it.
    m_bytes = std::shared_ptr<const char>(mapped, reinterpret_cast<const char *>(bytes));
    readFrames(size);
}

CameraReader::CameraReader(const QByteArray &bytes, const QString &name, const CameraCorrections &corrections)
    : m_path(name), m_corrections(corrections)
{
    if (IsJpegStart(bytes.constData(), bytes.size())) {
        openJpeg(bytes);
        return;
    }
    readFrames(bytes);
}

void CameraReader::readFrames(const QByteArray &bytes)
{
    // m_bytes points into this array and owns it at once, so the pointer stays valid after the
    // caller's array is gone. constData() does not detach.
    auto kept = std::make_shared<QByteArray>(bytes);
    m_bytes = std::shared_ptr<const char>(kept, kept->constData());
    readFrames(kept->size());
}

void CameraReader::openJpeg(const QByteArray &jpeg)
{
    const std::optional<QByteArray> block = FffBlockOfJpeg(jpeg);
    if (!block)
        throw NoCameraData();
    // The block is a new array, not a part of `jpeg`, and is kept the same way. It counts as a
    // single frame at offset 0; nothing is looked for behind it.
    auto kept = std::make_shared<QByteArray>(*block);
    m_bytes = std::shared_ptr<const char>(kept, kept->constData());
    m_starts.push_back(0);
    m_frames.push_back(ReadFffFrameInfo(m_bytes.get(), kept->size()));
}

void CameraReader::readFrames(qsizetype size)
{
    // Frames one after another, each where the one before ends.
    for (qsizetype at = 0; at < size;) {
        // At this point m_frames.size() is the number, from 1, of the last good frame, which is
        // what the message names.
        if (!IsFffStart(m_bytes.get() + at, size - at))
            throw DamagedFffBlock(m_frames.empty()
                                      ? QStringLiteral("kein FFF-Block")
                                      : QStringLiteral("nach Bild %1 folgt kein FFF-Block").arg(m_frames.size()));
        m_starts.push_back(at);
        m_frames.push_back(ReadFffFrameInfo(m_bytes.get() + at, size - at));
        // Lengths of 1000 and 1200 bytes give the starts 0, 1000 and 2200. The loop ends only
        // because each length is above 0.
        at += m_frames.back().length;
    }
    // Empty input never enters the loop and is refused here, so frame 0 exists in every reader
    // that was made.
    if (m_frames.empty())
        throw DamagedFffBlock(QStringLiteral("kein FFF-Block"));
}

// `index` counts from 0 and is not checked; it must be below frameCount().
TemperatureMatrix CameraReader::frame(int index)
{
    const FffFrameInfo &info = m_frames[size_t(index)];
    const CameraParameters used = m_corrections.appliedTo(info.recorded);
    // Checked per frame and not in the constructors, so that particulars() still works for a file
    // whose conditions the model cannot use.
    RequireUsable(used);
    const RawToTemperature model(info.constants, used);
    const std::vector<uint16_t> raw = DecodeFffImage(blockOf(index), info);

    auto rows = std::make_shared<FloatRows>(info.width, info.height);
    float *values = rows->append(info.height);
    // The model's float for a raw value, as ValueTransform makes one: NaN
    // where it has none or the value is too large for a float.
    const ValueTransform asFloat;
    // The model costs a logarithm and more per value; a frame's raw values
    // span far fewer values than it has pixels, so each value in the span
    // is converted once (the same function of the same value: the same
    // float as converting every pixel).
    const size_t count = raw.size();
    // A plain loop the compiler turns into vector minimums and maximums.
    uint16_t lowest = 0xffff, highest = 0;
    for (const uint16_t value : raw) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Raw values from 12000 to 12799 give a span of 800: for 640 x 480 pixels that is 800
    // conversions in place of 307200. An empty frame would otherwise compute a span from the start
    // values of the two limits.
    const size_t span = raw.empty() ? 0 : size_t(highest) - lowest + 1;
    if (span < count) {
        const uint16_t first = lowest;
        std::vector<float> table(span);
        for (size_t value = 0; value < span; ++value)
            table[value] = asFloat(model.celsius(double(first + value)));
        for (size_t i = 0; i < count; ++i)
            values[i] = table[size_t(raw[i] - first)];
    } else {
        // A span as large as the frame or larger would make the table cost more than it saves.
        for (size_t i = 0; i < count; ++i)
            values[i] = asFloat(model.celsius(double(raw[i])));
    }
    return TemperatureMatrix(rows);
}

CameraParticulars CameraReader::particulars(int index) const
{
    const FffFrameInfo &info = m_frames[size_t(index)];
    CameraParticulars particulars;
    particulars.source = m_path;
    particulars.frame = index + 1;
    particulars.frames = frameCount();
    particulars.model = info.model;
    particulars.serial = info.serial;
    particulars.lens = info.lens;
    particulars.captured = info.captured;
    particulars.recorded = info.recorded;
    particulars.used = m_corrections.appliedTo(info.recorded);
    // Going through the table and not through `keys` lists the corrected parameters in the table's
    // order, each once.
    for (const CameraParameterKey &key : kCameraParameterKeys) {
        if (m_corrections.keys.contains(QLatin1String(key.key)))
            particulars.corrected << QLatin1String(key.key);
    }
    return particulars;
}

bool IsCameraFileStart(QByteArrayView head)
{
    return IsJpegStart(head.constData(), head.size()) || IsFffStart(head.constData(), head.size());
}

bool IsCameraFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened is never peeked at; the short circuit gives false.
    return file.open(QIODevice::ReadOnly) && IsCameraFileStart(file.peek(kHeadBytes));
}
