/*
 * Turns any file name into one ending in ".tm".
 */
#include "model/MaskExtension.h"

QString ForceMaskExtension(const QString &fileName)
{
    QString result = fileName;
    const qsizetype lastSlash = result.lastIndexOf(u'/');
    for (qsizetype fromEnd = 2; fromEnd <= 5; ++fromEnd) {
        const qsizetype dot = result.size() - fromEnd;
        // Without a slash lastSlash is -1, so this also stops before a negative index.
        if (dot <= lastSlash)
            break;
        if (result.at(dot) == u'.') {
            result.remove(dot, 4);
            break;
        }
    }
    return result + QStringLiteral(".tm");
}
