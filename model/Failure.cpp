/*
 * Builds the exceptions with their German texts; the functions return a Failure and do not throw
 * it, so the caller has to.
 */
#include "model/Failure.h"

#include "model/IoFailure.h"

Failure InvalidBitmap()
{
    return Failure(QStringLiteral("Bitmap ist ungültig"));
}

Failure StreamReadError()
{
    return Failure(QStringLiteral("Stream-Read-Fehler"));
}

Failure BitmapTooLarge(qint64 width, qint64 height)
{
    return Failure(QStringLiteral("Bitmap ist zu groß: %1 × %2 Pixel brauchen mehr als 1 GiB Speicher")
                       .arg(width)
                       .arg(height));
}

Failure BitmapOutOfMemory(qint64 width, qint64 height)
{
    return Failure(QStringLiteral("Nicht genug Speicher für eine Bitmap von %1 × %2 Pixeln")
                       .arg(width)
                       .arg(height));
}

// The text follows the wording chosen in IoFailure: "Ist ein Ordner, keine Datei" when worded,
// otherwise the number, "I/O-Fehler 21" on Linux.
Failure FolderNotFile()
{
    return Failure(IoFailureText(EISDIR));
}

Failure NoPixelWithTemperature()
{
    return Failure(QStringLiteral("Kein Pixel des Bildes hat eine Temperatur"));
}
