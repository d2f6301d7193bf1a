#pragma once

#include <QList>
#include <QString>

// Modal message boxes with the program's German conventions: the kind fixes
// caption and icon, buttons stand in the order "&Ja", "&Nein", "OK", the
// default is "OK" when present and "&Ja" otherwise, Esc answers "&Nein" or
// "OK", and closing the box by the window system answers Cancel.

enum class MsgKind { Warning, Error, Information, Confirmation, Failure };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Yes, No, Ok, Cancel };

struct MessageRequest
{
    MsgKind kind = MsgKind::Information;
    QString caption;
    QString text;
    QList<MsgAnswer> buttons;     // left to right
    MsgAnswer defaultButton = MsgAnswer::Ok;
    MsgAnswer escapeButton = MsgAnswer::Ok;
};

// Shows a prepared request and returns the answer. The program uses the Qt
// presenter; tests install a scripted one.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    virtual MsgAnswer present(const MessageRequest &request) = 0;
};

// Installs a presenter and returns the one it replaces; nullptr brings
// back the Qt presenter.
MessagePresenter *SetMessagePresenter(MessagePresenter *presenter);

MessageRequest MakeMessageRequest(const QString &text, MsgKind kind, MsgButtons buttons);

// Shows a box of the given kind and waits for the answer.
MsgAnswer MessageDlg(const QString &text, MsgKind kind, MsgButtons buttons);

// The failure box: caption "Quendral", stop icon, one "OK".
void ShowFailureBox(const QString &text);
