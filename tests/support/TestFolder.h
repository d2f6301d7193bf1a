#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fresh temporary folder for one test function, removed with it.
class TestFolder
{
public:
    bool isValid() const { return m_dir.isValid(); }
    QString folder() const { return m_dir.path(); }

    // A name in the folder; an absolute name stays as it is.
    QString path(const QString &name) const;

    // Every file in the folder, hidden ones included, sorted by name.
    QStringList files() const;

private:
    QTemporaryDir m_dir;
};
