#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The conditions a radiometric picture was taken under, in the units a
// thermographer states them: temperatures in °C, distance in metres,
// humidity in percent, the window's transmission as a fraction.
struct CameraParameters
{
    double emissivity = 1.0;
    double distance = 1.0;
    double reflected = 20.0;
    double atmosphere = 20.0;
    double humidity = 50.0;
    double window = 1.0;            // transmission of an IR window
    double windowTemperature = 20.0;

    bool operator==(const CameraParameters &other) const;
};

// One parameter by its key in the sidecar and on the command line
// (`--emissivity`, `--window-temperature` ...).
struct CameraParameterKey
{
    const char *key;
    double CameraParameters::*value;
};
extern const CameraParameterKey kCameraParameterKeys[7];

// What a camera file tells about one picture, kept beside the bitmap that
// import writes, since a BMP cannot hold it.
struct CameraParticulars
{
    QString source;      // the camera file, as named on the command line
    int frame = 1;       // from 1
    int frames = 1;      // in the source: more than 1 for a sequence
    QString model;
    QString serial;
    QString lens;
    QDateTime captured;  // invalid where the file records no time
    CameraParameters recorded; // as the camera stored them
    CameraParameters used;     // after the corrections of the command line
    QStringList corrected;     // keys of the parameters the command line set

    bool operator==(const CameraParticulars &other) const;
};

// The sidecar of a picture: `name.bmp` has `name.camera.json` beside it.
// The viewer opens bitmaps and tables only, so it passes the file by, and a
// copy of the folder takes it along.
QString CameraSidecarPath(const QString &picturePath);

// The sidecar's content: a small JSON object, UTF-8, described in the README.
QByteArray CameraSidecarJson(const CameraParticulars &particulars);

// Reads the sidecar of a picture; none where the picture has none. Throws
// Failure, naming the sidecar, where one exists and cannot be read.
std::optional<CameraParticulars> ReadCameraSidecar(const QString &picturePath);

// The same from the sidecar's bytes; `name` is used in the failure's text.
CameraParticulars ParseCameraSidecar(const QByteArray &json, const QString &name);
