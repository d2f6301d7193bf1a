/*
 * Each request is recorded before an answer is taken, so it appears in the list even when the
 * script has run out and the call counts as cancelled.
 */
#include "support/Scripted.h"

MsgAnswer ScriptedMessages::present(const MessageRequest &request)
{
    shown.append(request);
    return answers.isEmpty() ? MsgAnswer::Cancel : answers.dequeue();
}

QStringList ScriptedMessages::texts() const
{
    QStringList result;
    for (const MessageRequest &request : shown)
        result.append(request.text);
    return result;
}

bool ScriptedFileDialogs::run(QWidget *, const FileDialogRequest &request, QString &chosen)
{
    requests.append(request);
    if (answers.isEmpty())
        return false;
    chosen = answers.dequeue();
    return !chosen.isEmpty();
}
