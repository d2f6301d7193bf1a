#include "support/ImageFiles.h"

#include "app/TForm1.h"
#include "platform/FailureGuard.h"
#include "support/Scripted.h"

#include <QImage>
#include <QTemporaryDir>

QString WriteBitmapFile(const QTemporaryDir &dir, const QString &name, const QImage &image)
{
    const QString path = dir.filePath(name);
    return image.save(path, "BMP") ? path : QString();
}

void OpenThroughCommand(ScriptedFileDialogs &dialogs, const QString &path, int times)
{
    for (int i = 0; i < times; ++i) {
        dialogs.answers.enqueue(path);
        RunGuarded([] { Form1->ffnen1Click(); });
    }
}
