#include "support/Program.h"

#include "app/Startup.h"
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "support/ModalDriver.h"
#include "support/Scene.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>

namespace Program {

namespace {

constexpr int kWindowTimeoutMs = 10000;
constexpr int kIdleEveryMs = 10;

std::unique_ptr<ModalDriver> g_dialogs;

// The program's event loop goes idle whenever it has dispatched what was
// pending, and the program does work then (the hint display). The test's
// waits only process events and never let the loop block, so this gives
// the loop a real idle turn every few milliseconds.
class IdleTurns : public QObject
{
public:
    IdleTurns()
    {
        connect(&m_timer, &QTimer::timeout, this, [] {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
        });
        m_timer.start(kIdleEveryMs);
    }

private:
    QTimer m_timer;
};

std::unique_ptr<IdleTurns> g_idleTurns;

} // namespace

bool Start()
{
    PrepareApplication(*qApp);
    CreateMainWindows();
    g_dialogs = std::make_unique<ModalDriver>();
    g_idleTurns = std::make_unique<IdleTurns>();
    if (!QTest::qWaitForWindowActive(Form1, kWindowTimeoutMs)) {
        qWarning("the main window did not become active");
        return false;
    }
    return true;
}

void Stop()
{
    if (QTest::currentTestFailed())
        Scene::Report(QStringLiteral("the test failed"));
    UserInput::ReleaseHeldButton();
    if (g_dialogs)
        g_dialogs->closeLeftovers();
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QToolTip::hideText();
    g_dialogs.reset();
    g_idleTurns.reset();
    DestroyMainWindows();
    QTest::qWait(0);
}

ModalDriver &Dialogs()
{
    return *g_dialogs;
}

bool MoveSettingsWindow(QPoint topLeft)
{
    Form2->move(topLeft);
    if (!QTest::qWaitFor([&] { return Form2->frameGeometry().topLeft() == topLeft; }, kWindowTimeoutMs)) {
        qWarning() << "the settings window stays at" << Form2->frameGeometry().topLeft() << "instead of" << topLeft;
        return false;
    }
    return true;
}

} // namespace Program
