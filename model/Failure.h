#pragma once

#include <QString>
#include <QtGlobal>
#include <exception>

// A failure with a German message for the user. Thrown by loaders, file
// operations and the probe; the viewer shows it in its failure box, the
// tool prints it beside the file's name.
class Failure : public std::exception
{
public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The bitmap loader's failures.
Failure InvalidBitmap();                             // "Bitmap ist ungültig"
Failure StreamReadError();                           // "Stream-Read-Fehler"
Failure BitmapTooLarge(qint64 width, qint64 height); // over the pixel memory cap

// A picture of this size does not fit into the memory there is.
Failure BitmapOutOfMemory(qint64 width, qint64 height);

// A folder was named where a file belongs.
Failure FolderNotFile();

// No pixel of a picture has a temperature in the table.
Failure NoPixelWithTemperature();
