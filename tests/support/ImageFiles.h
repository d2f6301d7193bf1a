#pragma once

#include <QString>

class QImage;
class QTemporaryDir;
class ScriptedFileDialogs;

// Writes a picture as a BMP file into the folder. Empty when it cannot.
QString WriteBitmapFile(const QTemporaryDir &dir, const QString &name, const QImage &image);

// Opens the file through "Öffnen" as the user would, `times` times, the
// scripted dialog choosing it each time.
void OpenThroughCommand(ScriptedFileDialogs &dialogs, const QString &path, int times = 1);
