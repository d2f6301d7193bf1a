// quendral-tool: temperatures out of grey thermal bitmaps, beside the viewer.
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "model/IoFailure.h"

#include <QGuiApplication>
#include <memory>

namespace {

const QString kUsage = QStringLiteral(
    "Aufruf: quendral-tool BEFEHL [OPTIONEN]\n"
    "Befehle:\n"
    "  info BILD...                       Größe, Farben und Grauwerte der Bilder\n"
    "  export BILD --mask MASKE.tm -o AUSGABE  Temperatur jedes Pixels als .csv, .tsv, .npy, .tif oder .png\n"
    "  stats BILD... --mask MASKE.tm      Temperaturstatistik je Bild\n"
    "  mask fill GRAU=TEMP... -o MASKE.tm Temperaturmaske aus Bezugspunkten bauen\n"
    "  mask check MASKE.tm                Temperaturmaske prüfen\n"
    "Optionen:\n"
    "  -h, --help                         Diese Hilfe; BEFEHL --help zeigt die Hilfe eines Befehls.\n"
    "  --version                          Die Version.\n");

int Dispatch(const QStringList &arguments)
{
    if (arguments.isEmpty())
        throw UsageError(QStringLiteral("Kein Befehl angegeben"), kUsage);
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == u"-h" || command == u"--help") {
        PrintOut(kUsage);
        return kExitOk;
    }
    if (command == u"--version") {
        PrintOut(QStringLiteral("quendral-tool %1\n").arg(QStringLiteral(QUENDRAL_VERSION)));
        return kExitOk;
    }
    if (command == u"info")
        return RunInfo(rest);
    if (command == u"export")
        return RunExport(rest);
    if (command == u"stats")
        return RunStats(rest);
    if (command == u"mask") {
        const QString what = rest.value(0);
        if (what == u"fill")
            return RunMaskFill(rest.mid(1));
        if (what == u"check")
            return RunMaskCheck(rest.mid(1));
        throw UsageError(what.isEmpty() ? QStringLiteral("mask braucht fill oder check")
                                        : QStringLiteral("Unbekannter Befehl: mask %1").arg(what),
                         kUsage);
    }
    throw UsageError(QStringLiteral("Unbekannter Befehl: %1").arg(command), kUsage);
}

// The toolkit's notes (a missing runtime folder and the like) are no
// concern of the tool's user; every message of the tool itself is printed
// by the tool.
void DropToolkitNotes(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        PrintError(message + u'\n');
}

// Only the false-colour picture's labels need the toolkit's fonts, so only
// an export to a PNG file starts its graphical part.
bool DrawsLabels(int argc, char **argv)
{
    if (argc < 2 || qstrcmp(argv[1], "export") != 0)
        return false;
    for (int i = 2; i < argc; ++i)
        if (QByteArray(argv[i]).toLower().endsWith(".png"))
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(DropToolkitNotes);
    std::unique_ptr<QCoreApplication> app;
    if (DrawsLabels(argc, argv)) {
        // The offscreen platform gives fonts without any display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    int exitCode = kExitOk;
    try {
        exitCode = Dispatch(QCoreApplication::arguments().mid(1));
    } catch (const UsageError &error) {
        PrintError(QStringLiteral("quendral-tool: %1\n\n%2").arg(error.message(), error.usage()));
        return kExitUsage;
    }
    // Output that never arrived is a failure, not a success.
    if (const int error = StandardOutputError()) {
        ReportFileFailure(QStringLiteral("Standardausgabe"), IoFailureText(error));
        if (exitCode == kExitOk)
            exitCode = kExitFailedFile;
    }
    return exitCode;
}
