/*
 * Lists what a picture's camera data says as German text, one particular per line: first the
 * device and the time, then the measuring parameters, then the source. The parameters are found by
 * matching each of kCameraParameterKeys against kLines by key, and Value() formats their numbers.
 */
#include "formats/CameraParticularsText.h"

#include "analysis/GermanLocale.h"

namespace {

// `key` must equal a key of kCameraParameterKeys, or the line is not printed. `unit` brings its
// own leading space, so that a value without a unit ends at its last digit.
struct ParameterLine {
    const char *key;
    const char *label;
    const char *unit;
    int decimals;
};

// In the order of kCameraParameterKeys' keys; the labels as a thermographer reads them.
constexpr ParameterLine kLines[] = {
    {"emissivity", "Emissionsgrad", "", 2},
    {"distance", "Abstand", " m", 2},
    {"reflected", "Reflektierte Temperatur", " °C", 2},
    {"atmosphere", "Lufttemperatur", " °C", 2},
    {"humidity", "Relative Luftfeuchte", " %", 0},
    {"window", "Transmission des IR-Fensters", "", 2},
    {"window-temperature", "Temperatur des IR-Fensters", " °C", 2},
};

QString Value(double value, const ParameterLine &line)
{
    QLocale locale = GermanLocale();
    // Without this a large number would be grouped: 1234.5 m is to read 1234,50 m, not 1.234,50 m.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', line.decimals) + QString::fromUtf8(line.unit);
}

QString OrUnknown(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("nicht angegeben") : text;
}

} // namespace

QString CameraParticularsText(const CameraParticulars &particulars)
{
    QStringList lines;
    lines << QStringLiteral("Kamera: %1").arg(OrUnknown(particulars.model))
          << QStringLiteral("Seriennummer: %1").arg(OrUnknown(particulars.serial))
          << QStringLiteral("Objektiv: %1").arg(OrUnknown(particulars.lens))
          << QStringLiteral("Aufgenommen: %1")
                 .arg(particulars.captured.isValid()
                          ? particulars.captured.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz t"))
                          : QStringLiteral("nicht angegeben"));
    // A picture that is not part of a sequence gets no such line.
    if (particulars.frames > 1)
        lines << QStringLiteral("Bild der Folge: %1 von %2").arg(particulars.frame).arg(particulars.frames);
    for (const CameraParameterKey &key : kCameraParameterKeys) {
        for (const ParameterLine &line : kLines) {
            if (QLatin1String(line.key) != QLatin1String(key.key))
                continue;
            // `key.value` points to a member, so the same parameter is read from `used` here and
            // from `recorded` below.
            QString text =
                QStringLiteral("%1: %2").arg(QString::fromUtf8(line.label), Value(particulars.used.*key.value, line));
            // The key doubles as the option's name. An emissivity of 0.95 set over a recorded 0.9
            // gives: Emissionsgrad: 0,95 (gesetzt mit --emissivity; die Kamera: 0,90).
            if (particulars.corrected.contains(QLatin1String(key.key)))
                text += QStringLiteral(" (gesetzt mit --%1; die Kamera: %2)")
                            .arg(QLatin1String(key.key), Value(particulars.recorded.*key.value, line));
            lines << text;
        }
    }
    lines << QStringLiteral("Quelle: %1").arg(particulars.source);
    return lines.join(u'\n');
}
