#include "formats/OutputTarget.h"

#include "model/IoFailure.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

Failure ExistingFile()
{
    return Failure(QStringLiteral("Datei existiert bereits (--force überschreibt sie)"));
}

void CheckOutputTarget(const QString &path, bool replace)
{
    const QFileInfo info(path);
    if (info.isDir())
        throw FolderNotFile();
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        throw Failure(QStringLiteral("Der Ordner %1 existiert nicht").arg(info.path()));
    if (!folder.isDir())
        ThrowIoFailure(ENOTDIR);
    // The staged file is made in the folder and renamed there.
    if (::access(QFile::encodeName(folder.filePath()).constData(), W_OK | X_OK) != 0)
        ThrowIoFailure(errno);
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return;
    if (!replace)
        throw ExistingFile();
    // Renaming over it would be allowed by the folder alone; a file whose
    // owner took away every write permission is refused as writing it in
    // place would be.
    if (S_ISREG(status.st_mode) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        ThrowIoFailure(EACCES);
}
