#pragma once

#include "formats/ChunkedOutput.h"

#include <QIODevice>
#include <QSaveFile>
#include <optional>

// A file that a writer of its own pace (a PDF writer) fills in pieces of
// any size. It goes through a temporary file that replaces the target only
// at commit(), so a failure leaves an existing file as it was. A failed
// write is kept rather than thrown, for the writer knows nothing of
// failures, and commit() throws it.
class StreamedFile : public QIODevice
{
public:
    explicit StreamedFile(const QString &path);

    // Opens the temporary file; throws Failure.
    void begin();
    // Replaces the target with what was written; throws Failure.
    void commit();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    QSaveFile m_file;
    std::optional<ChunkedOutput> m_output;
    QString m_failure;
};
