#pragma once

#include "platform/FileDialog.h"
#include "platform/MessageBoxes.h"

#include <QList>
#include <QQueue>

// Message boxes that answer from a script and remember what they showed.
class ScriptedMessages : public MessagePresenter
{
public:
    ScriptedMessages() { SetMessagePresenter(this); }
    ~ScriptedMessages() override { SetMessagePresenter(nullptr); }

    QQueue<MsgAnswer> answers;          // taken in order; Cancel when empty
    QList<MessageRequest> shown;

    MsgAnswer present(const MessageRequest &request) override;
    QStringList texts() const;
};

// File dialogs that answer from a script and remember what they were asked.
class ScriptedFileDialogs : public FileDialogRunner
{
public:
    ScriptedFileDialogs() { SetFileDialogRunner(this); }
    ~ScriptedFileDialogs() override { SetFileDialogRunner(nullptr); }

    // Each answer is a chosen path; an empty string cancels. Cancel when empty.
    QQueue<QString> answers;
    QList<FileDialogRequest> requests;

    bool run(QWidget *parent, const FileDialogRequest &request, QString &chosen) override;
};
