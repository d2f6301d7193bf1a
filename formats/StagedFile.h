#pragma once

#include <QFile>
#include <QString>
#include <memory>

// A file written under a staged name beside its target, synced to disk
// and closed, that takes the target's place only when published: until
// then an existing target is untouched, and a file never published is
// removed. Many can wait at once, since a finished one holds no open file.
// The disk starts writing each piece as it comes, so that the sync at the
// end waits only for the last ones.
// Every function throws Failure with the German text of the error.
class StagedFile
{
public:
    // The staged name is the target's with ".TAG~" added; without a tag a
    // fresh random one.
    explicit StagedFile(const QString &target, const QString &tag = QString());
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    QIODevice &device() { return *m_file; }
    const QString &target() const { return m_target; }
    const QString &stagedName() const { return m_temporary; }

    // The content is complete: synced and closed.
    void finish();
    // Takes the target's place in one step. With `replace` an existing
    // target is replaced; without, it never is, not even one that another
    // program made a moment ago: that fails as ExistingFile().
    void publish(bool replace);
    // Leaves the staged file on disk, for a record that names it.
    void keepStaged() { m_published = true; }

private:
    QString m_target;
    QString m_temporary;
    std::unique_ptr<QFile> m_file;
    bool m_published = false;
};

// Puts `staged` in the place of `target` in one step: replacing it, or
// failing as ExistingFile() when it exists and `replace` is not given.
void MoveIntoPlace(const QString &staged, const QString &target, bool replace);
