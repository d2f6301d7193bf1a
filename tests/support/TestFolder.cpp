/*
 * Resolves and lists names through QDir on the temporary folder, without creating any file.
 */
#include "support/TestFolder.h"

#include <QDir>

QString TestFolder::path(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QStringList TestFolder::files() const
{
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
