#pragma once

#include "formats/StagedFile.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Files that replace their targets together, as one set: a reader later
// finds either all of the old files or all of the new ones.
//
// Each run keeps a record beside its anchor file (the table), locked for as
// long as the run lives: first the folders its staged files lie in, then,
// once every file is staged and synced, the list of staged names and their
// targets ending in a mark. Only then are the files renamed into place, the
// anchor last, and the record removed. A run that was killed leaves its
// record unlocked; the next run on the anchor (and the tool reading it)
// finishes it: with the mark it renames what is still staged into place,
// without it removes the staged files. Commits on one folder take turns.
class StagedSet
{
public:
    // Finishes the records dead runs left beside `anchor`, then starts this
    // run's own. Throws Failure.
    StagedSet(const QString &anchor, const QStringList &folders);
    ~StagedSet();
    StagedSet(const StagedSet &) = delete;
    StagedSet &operator=(const StagedSet &) = delete;

    // A staged file for `target` in one of the folders; thread-safe.
    std::unique_ptr<StagedFile> stage(const QString &target) const;

    // Puts every file in its target's place, in the order given (the
    // anchor's last), all of them or, on a failure, none: each target is
    // checked first (CheckOutputTarget), and without `replace` one that
    // exists is never replaced. `failedTarget` names the file a thrown
    // Failure is about.
    void commit(const std::vector<StagedFile *> &files, bool replace, QString &failedTarget);

private:
    QString m_anchor;
    QString m_tag;
    QString m_record;
    int m_recordDescriptor = -1;
};

// Finishes the records that runs killed part-way left beside `anchor`, so
// that the anchor and its set are whole. Throws Failure.
void FinishInterruptedSets(const QString &anchor);
