/*
 * Answers modal windows from a timer, which also fires inside the event loop that a modal window
 * runs. Each poll looks for an active modal window not seen before, takes the next queued step and
 * follows it until the window is closed. A problem goes through giveUp(), which reports, fails the
 * test and closes the window so that the waiting command can return. The failure flag is never
 * reset, so each test needs a new driver.
 */
#include "support/ModalDriver.h"

#include "support/Scene.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

namespace {

constexpr int kPollMs = 20;
constexpr int kWindowReadyMs = 5000;
constexpr int kWindowGoneMs = 5000;

void CloseModal(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

// The QPointer becomes null when the window is deleted, which counts as closed.
bool IsOpen(const QPointer<QWidget> &modal)
{
    return modal && modal->isVisible();
}

} // namespace

ModalDriver::ModalDriver()
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
    m_timer.start();
}

ModalDriver::~ModalDriver() = default;

void ModalDriver::expect(const QString &what, Action action)
{
    m_steps.enqueue({what, std::move(action)});
}

bool ModalDriver::waitUntilAnswered(int timeoutMs)
{
    // An empty queue is not enough: a step leaves it before its action runs, and m_running covers
    // that time.
    const bool done = QTest::qWaitFor([this] { return m_failed || (m_steps.isEmpty() && m_running == 0); }, timeoutMs);
    if (m_failed)
        return false;
    if (!done) {
        QStringList missing;
        for (const Step &step : m_steps)
            missing.append(step.what);
        qWarning().noquote() << "these windows did not appear:" << missing.join(QStringLiteral(", "));
        m_steps.clear();
        return false;
    }
    // As a user waits for the focus to come back before going on.
    if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget() && QApplication::activeWindow(); },
                         kWindowReadyMs)) {
        qWarning() << "no window of the program has the focus after the answers";
        return false;
    }
    return true;
}

void ModalDriver::closeLeftovers()
{
    m_steps.clear();
    // Closing one window can uncover another, so this repeats, but at most ten times in case a
    // window refuses to close.
    for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
        CloseModal(QApplication::activeModalWidget());
        QTest::qWait(kPollMs);
    }
}

void ModalDriver::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // A window stays active over many polls while it is being answered, and must use up only one
    // step. Deleted windows turn null here, so a new one at the same address still counts as new.
    for (const QPointer<QWidget> &seen : m_seen) {
        if (seen == modal)
            return;
    }
    m_seen.append(modal);
    if (m_steps.isEmpty()) {
        giveUp(modal, QStringLiteral("a window that no step expected"));
        return;
    }
    // Steps run nested when an answer opens a further modal window.
    const Step step = m_steps.dequeue();
    ++m_running;
    answer(modal, step);
    --m_running;
}

void ModalDriver::answer(QWidget *modal, const Step &step)
{
    const QPointer<QWidget> guard(modal);
    // Keys sent by the action would go to another window before this one is active.
    if (!QTest::qWaitForWindowActive(modal, kWindowReadyMs)) {
        giveUp(modal, step.what + QStringLiteral(": the window did not become active"));
        return;
    }
    step.action(modal);
    // A failed QVERIFY only leaves the action, so the failure has to be asked for. The action may
    // also have deleted the window, in which case there is nothing left to close.
    if (QTest::currentTestFailed()) {
        if (guard)
            giveUp(modal, step.what + QStringLiteral(": the step failed"));
        else
            m_failed = true;
        return;
    }
    if (!QTest::qWaitFor([&guard] { return !IsOpen(guard); }, kWindowGoneMs))
        giveUp(modal, step.what + QStringLiteral(": the window is still open after its answer"));
}

void ModalDriver::giveUp(QWidget *modal, const QString &problem)
{
    m_failed = true;
    // Shown while the window is still on the screen.
    Scene::Report(problem);
    // Adds a failure only when none is recorded yet, so the first cause remains the one shown.
    if (!QTest::currentTestFailed())
        QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
    m_steps.clear();
    CloseModal(modal);
}
