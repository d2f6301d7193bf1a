/*
 * Writes and reads the JSON file that keeps a picture's camera details beside it.
 * CameraSidecarJson() and ParseCameraSidecar() are counterparts: what one inserts, the other must
 * look up under the same name. The parameters pass through one shared key table in both
 * directions. ReadCameraSidecar() finds the file, limits its size and hands the bytes to the
 * parser; content the parser refuses ends in the same failure, which names the sidecar.
 */
#include "formats/CameraSidecar.h"

#include "model/Failure.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Comparison, corrections, checks and JSON all loop over this table, so a parameter missing here
// is silently left out of them. A new one needs an entry and a larger count, here and in the
// header. Changing a key makes sidecars already written unreadable, since each key is required on
// reading.
const CameraParameterKey kCameraParameterKeys[7] = {
    {"emissivity", &CameraParameters::emissivity},
    {"distance", &CameraParameters::distance},
    {"reflected", &CameraParameters::reflected},
    {"atmosphere", &CameraParameters::atmosphere},
    {"humidity", &CameraParameters::humidity},
    {"window", &CameraParameters::window},
    {"window-temperature", &CameraParameters::windowTemperature},
};

namespace {

constexpr const char *kFormatKey = "quendral-camera";
// The reader accepts this number alone; raising it refuses the sidecars written before.
constexpr int kFormatVersion = 1;
// A sidecar is a few hundred bytes; anything far larger is not one.
constexpr qint64 kLargestSidecar = 1 << 20;

Failure DamagedSidecar(const QString &name)
{
    return Failure(QStringLiteral("%1: keine lesbaren Angaben der Kamera").arg(name));
}

QJsonObject ParametersObject(const CameraParameters &parameters)
{
    QJsonObject object;
    for (const CameraParameterKey &key : kCameraParameterKeys)
        object.insert(QLatin1String(key.key), parameters.*key.value);
    return object;
}

CameraParameters ParametersFrom(const QJsonValue &value, const QString &name)
{
    if (!value.isObject())
        throw DamagedSidecar(name);
    const QJsonObject object = value.toObject();
    CameraParameters parameters;
    for (const CameraParameterKey &key : kCameraParameterKeys) {
        const QJsonValue number = object.value(QLatin1String(key.key));
        // A missing key gives an undefined value, which is no number either: a sidecar must state
        // every parameter, and no default steps in.
        if (!number.isDouble())
            throw DamagedSidecar(name);
        parameters.*key.value = number.toDouble();
    }
    return parameters;
}

QString TextFrom(const QJsonObject &object, const char *key, const QString &name)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // A missing text is allowed and reads as empty; one of another type means damage.
    if (value.isUndefined())
        return QString();
    if (!value.isString())
        throw DamagedSidecar(name);
    return value.toString();
}

} // namespace

bool CameraParameters::operator==(const CameraParameters &other) const
{
    // Compares exactly, without tolerance, so NaN in a parameter makes even a copy unequal.
    for (const CameraParameterKey &key : kCameraParameterKeys) {
        if (this->*key.value != other.*key.value)
            return false;
    }
    return true;
}

bool CameraParticulars::operator==(const CameraParticulars &other) const
{
    // QDateTime compares the moment only: 12:00 at +02:00 equals 10:00 UTC. The offset is compared
    // too, so that the two count as different.
    return source == other.source && frame == other.frame && frames == other.frames && model == other.model
        && serial == other.serial && lens == other.lens && captured == other.captured
        && captured.offsetFromUtc() == other.captured.offsetFromUtc() && recorded == other.recorded
        && used == other.used && corrected == other.corrected;
}

QString CameraSidecarPath(const QString &picturePath)
{
    // Without a slash lastIndexOf() gives -1, hence left(0) and an empty folder. Only the last
    // extension goes: "bilder/a.b.bmp" becomes "bilder/a.b.camera.json". Pictures that differ in
    // the extension alone share one sidecar.
    const QString folder = picturePath.left(picturePath.lastIndexOf(QLatin1Char('/')) + 1);
    return folder + QFileInfo(picturePath).completeBaseName() + QStringLiteral(".camera.json");
}

QByteArray CameraSidecarJson(const CameraParticulars &particulars)
{
    QJsonObject camera;
    camera.insert(QStringLiteral("model"), particulars.model);
    camera.insert(QStringLiteral("serial"), particulars.serial);
    camera.insert(QStringLiteral("lens"), particulars.lens);

    QJsonObject object;
    object.insert(QLatin1String(kFormatKey), kFormatVersion);
    object.insert(QStringLiteral("source"), particulars.source);
    object.insert(QStringLiteral("frame"), particulars.frame);
    object.insert(QStringLiteral("frames"), particulars.frames);
    object.insert(QStringLiteral("camera"), camera);
    // An invalid time is left out altogether; the parser then leaves `captured` invalid, so the
    // state survives the round trip.
    if (particulars.captured.isValid())
        object.insert(QStringLiteral("captured"), particulars.captured.toString(Qt::ISODateWithMs));
    object.insert(QStringLiteral("parameters"), ParametersObject(particulars.used));
    object.insert(QStringLiteral("recorded"), ParametersObject(particulars.recorded));
    object.insert(QStringLiteral("corrected"), QJsonArray::fromStringList(particulars.corrected));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

CameraParticulars ParseCameraSidecar(const QByteArray &json, const QString &name)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw DamagedSidecar(name);
    const QJsonObject object = document.object();
    // A missing key reads as 0 and is refused like a foreign version.
    if (object.value(QLatin1String(kFormatKey)).toInt() != kFormatVersion)
        throw DamagedSidecar(name);

    CameraParticulars particulars;
    particulars.source = TextFrom(object, "source", name);
    // A missing or non-integer number counts as 1, a single picture. The check below then refuses
    // such as frame 3 of 2.
    particulars.frame = object.value(QStringLiteral("frame")).toInt(1);
    particulars.frames = object.value(QStringLiteral("frames")).toInt(1);
    if (particulars.frame < 1 || particulars.frames < particulars.frame)
        throw DamagedSidecar(name);
    // A missing object reads as an empty one, which leaves the three texts empty.
    const QJsonObject camera = object.value(QStringLiteral("camera")).toObject();
    particulars.model = TextFrom(camera, "model", name);
    particulars.serial = TextFrom(camera, "serial", name);
    particulars.lens = TextFrom(camera, "lens", name);
    const QString captured = TextFrom(object, "captured", name);
    // Empty text means no time was recorded, whereas text that is no ISO time is damage.
    if (!captured.isEmpty()) {
        particulars.captured = QDateTime::fromString(captured, Qt::ISODateWithMs);
        if (!particulars.captured.isValid())
            throw DamagedSidecar(name);
    }
    particulars.used = ParametersFrom(object.value(QStringLiteral("parameters")), name);
    particulars.recorded = ParametersFrom(object.value(QStringLiteral("recorded")), name);
    // A missing list means nothing was corrected: toArray() of an undefined value is empty. The
    // keys are not compared with the table.
    const QJsonValue corrected = object.value(QStringLiteral("corrected"));
    if (!corrected.isUndefined() && !corrected.isArray())
        throw DamagedSidecar(name);
    for (const QJsonValue &key : corrected.toArray()) {
        if (!key.isString())
            throw DamagedSidecar(name);
        particulars.corrected.append(key.toString());
    }
    return particulars;
}

std::optional<CameraParticulars> ReadCameraSidecar(const QString &picturePath)
{
    const QString path = CameraSidecarPath(picturePath);
    QFile file(path);
    // Asked before opening, to tell a picture without a sidecar, which is normal, from a sidecar
    // that cannot be opened, which throws.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw DamagedSidecar(path);
    if (file.size() > kLargestSidecar)
        throw DamagedSidecar(path);
    // One byte more than allowed is requested: getting it proves the file too large, whatever
    // size() said before, while memory stays bounded.
    const QByteArray json = file.read(kLargestSidecar + 1);
    if (json.size() > kLargestSidecar)
        throw DamagedSidecar(path);
    return ParseCameraSidecar(json, path);
}
