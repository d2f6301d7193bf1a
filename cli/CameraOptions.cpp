/*
 * Carries the input options from their declaration to an open reader: the option functions feed a
 * CommandLine, MatrixInputArgument reads the parsed values into a MatrixInput, and OpenMatrixInput
 * picks the reader from that. The options must be added and the command line parsed before
 * MatrixInputArgument is called. Declaring and reading both walk kCameraParameterKeys, so the
 * option names agree.
 */
#include "cli/CameraOptions.h"

#include "model/QuotedText.h"

#include <cstring>

namespace {

struct ParameterHelp {
    const char *key;
    const char *valueName;
    const char *text;
};

// The texts hold umlauts and degree signs and are decoded as UTF-8; the keys are plain ASCII.
constexpr ParameterHelp kParameterHelp[] = {
    {"emissivity", "E", "Emissionsgrad des Objekts (über 0 bis 1) statt des in der Kamera eingestellten."},
    {"distance", "M", "Abstand zum Objekt in m."},
    {"reflected", "°C", "Reflektierte scheinbare Temperatur in °C."},
    {"atmosphere", "°C", "Lufttemperatur in °C."},
    {"humidity", "%", "Relative Luftfeuchte in % (0 bis 100)."},
    {"window", "T", "Transmission eines IR-Fensters vor dem Objektiv (über 0 bis 1; 1: keines)."},
    {"window-temperature", "°C", "Temperatur des IR-Fensters in °C."},
};

} // namespace

QList<QCommandLineOption> CameraParameterOptions()
{
    QList<QCommandLineOption> options;
    for (const CameraParameterKey &key : kCameraParameterKeys) {
        for (const ParameterHelp &help : kParameterHelp) {
            // A key without an entry in kParameterHelp gets no option, so a new camera parameter
            // needs a line in that table too.
            if (std::strcmp(help.key, key.key) == 0)
                options << QCommandLineOption(QLatin1String(key.key),
                                              QStringLiteral("Kameradatei: ") + QString::fromUtf8(help.text),
                                              QString::fromUtf8(help.valueName));
        }
    }
    return options;
}

QCommandLineOption RawLayoutOption()
{
    return QCommandLineOption(
        QStringLiteral("raw"),
        QStringLiteral("Die Eingaben sind Rohdaten ohne Kopf: Bilder von B × H Werten des Typs int8, uint8, int16, "
                       "uint16, int32, uint32, float32 oder float64, angehängt le (Vorgabe) oder be für die "
                       "Bytefolge, etwa 640x512:uint16 oder 640x512:float32be; mit --scale/--offset."),
        QStringLiteral("BxH:TYP"));
}

MatrixInput MatrixInputArgument(const CommandLine &commandLine, const ValueTransform &transform)
{
    MatrixInput input;
    input.transform = transform;
    if (commandLine.parser().isSet(QStringLiteral("raw"))) {
        const QString text = commandLine.parser().value(QStringLiteral("raw"));
        input.raw = ParseRawLayout(text);
        // refuse throws, so past this point a given --raw has a parsed layout.
        if (!input.raw)
            commandLine.refuse(
                QStringLiteral("--raw braucht BxH:TYP, etwa 640x512:uint16 oder 640x512:float32be, nicht %1")
                    .arg(QuotedText(text)));
    }
    for (const CameraParameterKey &key : kCameraParameterKeys) {
        const QString name = QLatin1String(key.key);
        if (!commandLine.parser().isSet(name))
            continue;
        // The fallback 0 is not used, since options that were not given are skipped above.
        const double value = commandLine.numberValue(name, 0);
        const QString problem = CameraParameterProblem(key.key, value);
        if (!problem.isEmpty())
            commandLine.refuse(QStringLiteral("--%1: %2").arg(name, problem));
        // key.value is a pointer to a member and selects the field of values to set. The name goes
        // into keys as well, which records that the value was given and is not just the field's
        // initial one.
        input.camera.values.*key.value = value;
        input.camera.keys << name;
    }
    return input;
}

std::unique_ptr<MatrixReader> OpenMatrixInput(const QString &path, const MatrixInput &input)
{
    // A raw layout decides before the file is looked at; the camera corrections go only to
    // OpenMatrixFile.
    if (input.raw)
        return std::make_unique<HeadlessRawReader>(path, *input.raw, input.transform);
    return OpenMatrixFile(path, input.transform, input.camera);
}
