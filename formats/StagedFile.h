#pragma once

#include <QFile>
#include <QString>
#include <memory>

// A file written under a temporary name beside its target, synced to disk
// and closed, that takes the target's place only when published: until
// then an existing target is untouched, and a file never published is
// removed. Many can wait at once, since a finished one holds no open file.
// The disk starts writing each piece as it comes, so that the sync at the
// end waits only for the last ones.
// Every function throws Failure with the German text of the error.
class StagedFile
{
public:
    explicit StagedFile(const QString &target);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    QIODevice &device() { return *m_file; }

    // The content is complete: synced and closed.
    void finish();
    // Replaces the target (in one step, by renaming).
    void publish();

private:
    QString m_target;
    QString m_temporary;
    std::unique_ptr<QFile> m_file;
    bool m_published = false;
};
