#pragma once

#include "platform/FileDialog.h"
#include "platform/MessageBoxes.h"

#include <QList>
#include <QQueue>

// Message boxes that answer from a script and remember what they showed;
// for their lifetime, after which the presenter they replaced is back.
class ScriptedMessages : public MessagePresenter
{
public:
    ScriptedMessages() : m_replaced(SetMessagePresenter(this)) {}
    ~ScriptedMessages() override { SetMessagePresenter(m_replaced); }
    ScriptedMessages(const ScriptedMessages &) = delete;
    ScriptedMessages &operator=(const ScriptedMessages &) = delete;

    QQueue<MsgAnswer> answers;          // taken in order; Cancel when empty
    QList<MessageRequest> shown;

    MsgAnswer present(const MessageRequest &request) override;
    QStringList texts() const;

private:
    MessagePresenter *m_replaced;
};

// File dialogs that answer from a script and remember what they were
// asked; for their lifetime, after which the runner they replaced is back.
class ScriptedFileDialogs : public FileDialogRunner
{
public:
    ScriptedFileDialogs() : m_replaced(SetFileDialogRunner(this)) {}
    ~ScriptedFileDialogs() override { SetFileDialogRunner(m_replaced); }
    ScriptedFileDialogs(const ScriptedFileDialogs &) = delete;
    ScriptedFileDialogs &operator=(const ScriptedFileDialogs &) = delete;

    // Each answer is a chosen path; an empty string cancels. Cancel when empty.
    QQueue<QString> answers;
    QList<FileDialogRequest> requests;

    bool run(QWidget *parent, const FileDialogRequest &request, QString &chosen) override;

private:
    FileDialogRunner *m_replaced;
};
