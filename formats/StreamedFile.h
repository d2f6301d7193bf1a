#pragma once

#include "formats/ChunkedOutput.h"
#include "formats/StagedFile.h"

#include <QIODevice>
#include <memory>
#include <optional>

// A file that a writer of its own pace (a PDF writer) fills in pieces of
// any size. It goes through a staged file that takes the target's place
// only at commit(), so a failure leaves an existing file as it was. A failed
// write is kept rather than thrown, for the writer knows nothing of
// failures, and commit() throws it.
class StreamedFile : public QIODevice
{
public:
    explicit StreamedFile(const QString &path);

    // Opens the staged file; throws Failure.
    void begin();
    // Puts what was written in the target's place, replacing an existing
    // one only with `replace` (StagedFile::publish); throws Failure.
    void commit(bool replace);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    QString m_path;
    std::unique_ptr<StagedFile> m_file;
    std::optional<ChunkedOutput> m_output;
    QString m_failure;
};
