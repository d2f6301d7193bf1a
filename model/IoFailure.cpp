#include "model/IoFailure.h"

#include "model/Failure.h"

#include <atomic>
#include <cerrno>

namespace {

std::atomic<IoFailureWording> g_wording{IoFailureWording::Numbered};

// The common error numbers in words; none for the others.
QString WordedText(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("Kein Platz mehr auf dem Datenträger");
    case EDQUOT:
        return QStringLiteral("Speicherkontingent erschöpft");
    case EFBIG:
        return QStringLiteral("Datei zu groß (Grenze der Dateigröße erreicht)");
    case EISDIR:
        return QStringLiteral("Ist ein Ordner, keine Datei");
    case EEXIST:
        return QStringLiteral("Datei existiert bereits");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case ENOMEM:
        return QStringLiteral("Zu wenig Arbeitsspeicher");
    case EXDEV:
        return QStringLiteral("Ziel liegt auf einem anderen Dateisystem");
    case ELOOP:
        return QStringLiteral("Zu viele symbolische Verknüpfungen im Pfad");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("Datei wird gerade benutzt");
    case ENOTEMPTY:
        return QStringLiteral("Ordner ist nicht leer");
    case ESTALE:
        return QStringLiteral("Netzwerkdatei nicht mehr gültig");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Gerät nicht vorhanden");
    default:
        return QString();
    }
}

} // namespace

void SetIoFailureWording(IoFailureWording wording)
{
    g_wording = wording;
}

// Which error numbers read as which text. The first four are the texts
// the mask commands have always shown; with the worded way the common
// others say the reason in words; any other number n reads "I/O-Fehler n".
QString IoFailureText(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("Datei nicht gefunden");
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
        return QStringLiteral("Ungültiger Dateiname");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Zu viele Dateien geöffnet");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Dateizugriff verweigert");
    default:
        break;
    }
    const QString words = g_wording == IoFailureWording::Worded ? WordedText(error) : QString();
    return words.isEmpty() ? QStringLiteral("I/O-Fehler %1").arg(error) : words;
}

void ThrowIoFailure(int error)
{
    throw Failure(IoFailureText(error != 0 ? error : EIO));
}
