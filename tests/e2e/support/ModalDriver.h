#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <functional>

class QWidget;

// Handles the modal windows that commands open. A command waits inside the
// modal window's own event loop, so the test cannot go on until the window
// is answered; the driver answers it from inside that loop, one expected
// step per window, in order. A window nobody expected fails the test and
// is closed, so that no run hangs on a question.
class ModalDriver : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void(QWidget *modal)>;

    ModalDriver();
    ~ModalDriver() override;

    // The next modal window to appear is handed to the action, which
    // answers it with the keyboard or the mouse; the action may use QVERIFY
    // and the like. A window still open after its action failed the step.
    void expect(const QString &what, Action action);

    // Waits until every expected window came and was answered and a window
    // of the program has the focus again. False, with the reason printed,
    // on a failed step or when a window did not come.
    bool waitUntilAnswered(int timeoutMs = 15000);

    // Closes whatever modal window is still open (the end of a test).
    void closeLeftovers();

private:
    struct Step
    {
        QString what;
        Action action;
    };

    void poll();
    void answer(QWidget *modal, const Step &step);
    void giveUp(QWidget *modal, const QString &problem);

    QTimer m_timer;
    QQueue<Step> m_steps;
    QList<QPointer<QWidget>> m_seen;
    int m_running = 0;
    bool m_failed = false;
};
