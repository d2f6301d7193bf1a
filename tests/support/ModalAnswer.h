#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

// Answers the next modal window from inside its own event loop, where the
// code that opened it waits. No test hangs on it: a window still open after
// the answer returned (a failed check inside the answer returns early) is
// closed, and when no window came within the time given, the watch stops.
class ModalAnswer : public QObject
{
public:
    using Answer = std::function<void(QWidget *modal)>;

    explicit ModalAnswer(Answer answer, int timeoutMs = 5000);

    // Whether a modal window came and was handed to the answer.
    bool answered() const { return m_answered; }
    // Whether it was still open after the answer and had to be closed.
    bool leftOpen() const { return m_leftOpen; }

private:
    void poll();

    Answer m_answer;
    int m_timeoutMs;
    QTimer m_timer;
    QElapsedTimer m_waited;
    bool m_answered = false;
    bool m_leftOpen = false;
};
