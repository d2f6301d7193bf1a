/*
 * Polls on a timer for an active modal window; the window's nested event loop still delivers
 * timeouts, so poll() runs while the code that opened it is blocked and can hand it to the answer.
 */
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace {

constexpr int kPollMs = 10;

} // namespace

ModalAnswer::ModalAnswer(Answer answer, int timeoutMs)
    : m_answer(std::move(answer))
    , m_timeoutMs(timeoutMs)
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswer::poll);
    m_waited.start();
    m_timer.start();
}

void ModalAnswer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
        if (m_waited.elapsed() > m_timeoutMs)
            m_timer.stop();
        return;
    }
    // The answer runs events of its own (key clicks); this must not start again meanwhile.
    m_timer.stop();
    m_answered = true;
    // The answer may delete the window; the guarded pointer then becomes null instead of dangling.
    const QPointer<QWidget> open(modal);
    m_answer(modal);
    if (open && open->isVisible()) {
        m_leftOpen = true;
        if (auto *dialog = qobject_cast<QDialog *>(open.data()))
            dialog->reject();
        else
            open->close();
    }
}
