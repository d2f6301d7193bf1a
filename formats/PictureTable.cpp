/*
 * Derives both paths from the picture's path as text, without looking at the disk.
 */
#include "formats/PictureTable.h"

#include <QFileInfo>

namespace {

QString FolderOf(const QString &picturePath)
{
    // No slash gives -1 + 1 = 0 characters: an empty folder.
    return picturePath.left(picturePath.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString PictureTablePath(const QString &picturePath)
{
    // Only the last suffix goes: a.b.bmp gives a.b.tm.
    return FolderOf(picturePath) + QFileInfo(picturePath).completeBaseName() + QStringLiteral(".tm");
}

QString PictureTablesAnchor(const QString &picturePath)
{
    return FolderOf(picturePath) + QStringLiteral(".eigene-masken");
}
