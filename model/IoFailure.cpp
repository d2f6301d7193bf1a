#include "model/IoFailure.h"

#include "model/Failure.h"

#include <cerrno>

// Which error numbers read as which text:
//   ENOENT                          "Datei nicht gefunden"
//   ENOTDIR, ENAMETOOLONG, EINVAL   "Ungültiger Dateiname"
//   EMFILE, ENFILE                  "Zu viele Dateien geöffnet"
//   EACCES, EPERM, EROFS            "Dateizugriff verweigert"
//   any other number n              "I/O-Fehler n"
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
        return QStringLiteral("I/O-Fehler %1").arg(error);
    }
}

void ThrowIoFailure(int error)
{
    throw Failure(IoFailureText(error != 0 ? error : EIO));
}
