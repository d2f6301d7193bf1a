#include "formats/PictureTable.h"

#include <QFileInfo>

QString PictureTablePath(const QString &picturePath)
{
    const QString folder = picturePath.left(picturePath.lastIndexOf(QLatin1Char('/')) + 1);
    return folder + QFileInfo(picturePath).completeBaseName() + QStringLiteral(".tm");
}
