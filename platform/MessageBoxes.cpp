/*
 * Builds message boxes from a kind and a button set, and shows them through a replaceable
 * presenter. MakeMessageRequest settles caption, buttons, default and escape answer as plain data,
 * so a scripted presenter sees the same request as the Qt one. The Qt presenter turns that data
 * into a modal box and maps the pressed button back to an answer. MessageDlg returns this answer,
 * while ShowFailureBox drops it.
 */
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace {

QString CaptionFor(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning: return QStringLiteral("Warnung");
    case MsgKind::Error: return QStringLiteral("Fehler");
    case MsgKind::Information: return QStringLiteral("Information");
    case MsgKind::Confirmation: return QStringLiteral("Bestätigen");
    // Read each time a request is built, so a later change of the application name shows in the
    // next box.
    case MsgKind::Failure: return QCoreApplication::applicationName();
    }
    return {};
}

QMessageBox::Icon IconFor(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error:
    case MsgKind::Failure: return QMessageBox::Critical;
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString ButtonText(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Yes: return QStringLiteral("&Ja");
    case MsgAnswer::No: return QStringLiteral("&Nein");
    case MsgAnswer::Ok: return QStringLiteral("OK");
    // Cancel is only an answer, given when a box is closed; MakeMessageRequest never asks for a
    // button of that name.
    case MsgAnswer::Cancel: break;
    }
    return {};
}

// QMessageBox answers a close by the window system with its escape button;
// here a close answers Cancel, so the box notes that it was closed.
class ConventionBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    // Belongs to one box and starts false; present() reads it once exec() has returned.
    bool closedByWindowSystem = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        closedByWindowSystem = true;
        QMessageBox::closeEvent(event);
    }
};

// Shows a request as a QMessageBox over the active window and blocks until it is answered.
class QtMessagePresenter : public MessagePresenter
{
public:
    MsgAnswer present(const MessageRequest &request) override
    {
        ConventionBox box(IconFor(request.kind), request.caption, request.text, QMessageBox::NoButton,
                          QApplication::activeWindow());
        // Remembers which answer each button stands for, as ActionRole buttons carry no standard
        // button code to tell them apart.
        QList<QPair<QAbstractButton *, MsgAnswer>> buttons;
        for (MsgAnswer answer : request.buttons) {
            // ActionRole keeps the buttons in the order they are added on every style.
            QPushButton *button = box.addButton(ButtonText(answer), QMessageBox::ActionRole);
            buttons.append({button, answer});
            // One button may be both default and escape button, as "OK" is when it stands alone.
            if (answer == request.defaultButton)
                box.setDefaultButton(button);
            if (answer == request.escapeButton)
                box.setEscapeButton(button);
        }
        box.exec();
        // Must come before the search below: after a close, clickedButton() is the escape button,
        // and a Yes/No box would answer No instead of Cancel.
        if (box.closedByWindowSystem)
            return MsgAnswer::Cancel;
        for (const auto &[button, answer] : buttons) {
            if (box.clickedButton() == button)
                return answer;
        }
        return MsgAnswer::Cancel;
    }
};

QtMessagePresenter g_qtPresenter;
MessagePresenter *g_presenter = &g_qtPresenter;

} // namespace

MessagePresenter *SetMessagePresenter(MessagePresenter *presenter)
{
    // The presenter is not owned and must live as long as it is installed. The returned pointer
    // can be passed back in to restore the former one.
    return std::exchange(g_presenter, presenter ? presenter : &g_qtPresenter);
}

MessageRequest MakeMessageRequest(const QString &text, MsgKind kind, MsgButtons buttons)
{
    MessageRequest request;
    request.kind = kind;
    request.caption = CaptionFor(kind);
    request.text = text;
    // The order of this list is the order on screen, left to right. Enter answers Yes and Esc
    // answers No; with a single "OK" both keys give Ok.
    if (buttons == MsgButtons::YesNo) {
        request.buttons = {MsgAnswer::Yes, MsgAnswer::No};
        request.defaultButton = MsgAnswer::Yes;
        request.escapeButton = MsgAnswer::No;
    } else {
        request.buttons = {MsgAnswer::Ok};
        request.defaultButton = MsgAnswer::Ok;
        request.escapeButton = MsgAnswer::Ok;
    }
    return request;
}

MsgAnswer MessageDlg(const QString &text, MsgKind kind, MsgButtons buttons)
{
    return g_presenter->present(MakeMessageRequest(text, kind, buttons));
}

void ShowFailureBox(const QString &text)
{
    g_presenter->present(MakeMessageRequest(text, MsgKind::Failure, MsgButtons::Ok));
}
