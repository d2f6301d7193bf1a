/*
 * Joins words into a choice; fewer than two need no "oder".
 */
#include "analysis/EnumWords.h"

QString OneOf(const QStringList &words)
{
    if (words.size() < 2)
        return words.join(QString());
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" oder ") + words.last();
}
