// The built program started as its own process and watched from outside,
// as the window manager sees it: windows, their titles and states, and the
// exit code. Input comes from the X server's keyboard.
#include "support/E2eMain.h"
#include "support/XDesktop.h"

#include <QProcess>
#include <QtTest>

namespace {

// Upper bound for a single wait, not a delay: the polling macros go on as soon as their condition
// holds.
constexpr int kWindowTimeoutMs = 10000;

const QString kMainTitle = QStringLiteral("Quendral");

} // namespace

class Smoke : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test function, so each starts with a fresh process. A started
    // process has no window yet, so the steps wait in turn for the process, its visible main
    // window and the focus.
    void init()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set explicitly, because an inherited value could select another platform plugin, and
        // then there would be no X windows to watch.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_program.setProcessEnvironment(environment);
        m_program.start(QStringLiteral(QUENDRAL_PROGRAM), QStringList());
        QVERIFY2(m_program.waitForStarted(kWindowTimeoutMs), qPrintable(m_program.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(windows(kMainTitle).size(), 1, kWindowTimeoutMs);
        m_main = windows(kMainTitle).first();
        // Keys go to whichever window has the focus, so a test must not type before the main
        // window has it.
        QTRY_COMPARE_WITH_TIMEOUT(XDesktop::ActiveWindow(), m_main, kWindowTimeoutMs);
    }

    void cleanup()
    {
        // Reported before the kill below, while the program's windows can still be on the screen
        // for the screenshot.
        if (QTest::currentTestFailed()) {
            qInfo().noquote() << "---- the test failed; the program" << (running() ? "runs" : "has ended")
                              << "\nIts messages:" << QString::fromLocal8Bit(m_program.readAllStandardError())
                              << "\nScreenshot:"
                              << XDesktop::SaveScreenshot(QStringLiteral("e2e_smoke-%1").arg(QTest::currentTestFunction()));
        }
        if (running()) {
            // Ends the process without asking it to close, so no exit question can get in the way.
            // The wait matters because m_program is started again for the next test, and a
            // QProcess that is still running cannot be.
            m_program.kill();
            m_program.waitForFinished(kWindowTimeoutMs);
        }
    }

    void startsTitledAndMaximisedWithTheSettingsWindowHidden()
    {
        QCOMPARE(XDesktop::WindowName(m_main), kMainTitle);
        QTRY_VERIFY_WITH_TIMEOUT(maximised(m_main), kWindowTimeoutMs);
        QVERIFY(windows(QStringLiteral("Einstellungen")).isEmpty());
    }

    void showsTheSettingsWindowWithTheFirstPicture()
    {
        QVERIFY(windows(QStringLiteral("Einstellungen")).isEmpty());
        QVERIFY(chooseFileItem(0));
        QTRY_COMPARE_WITH_TIMEOUT(windows(QStringLiteral("Open")).size(), 1, kWindowTimeoutMs);
        const quint64 dialog = windows(QStringLiteral("Open")).first();
        // The path is typed blindly into the focused window; sent any earlier, it could land in
        // the main window.
        QTRY_COMPARE_WITH_TIMEOUT(XDesktop::ActiveWindow(), dialog, kWindowTimeoutMs);
        QVERIFY(XDesktop::Type(QStringLiteral(QUENDRAL_SOURCE_DIR "/examples/motor.bmp")));
        QVERIFY(XDesktop::Keys({QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(windows(QStringLiteral("Open")).isEmpty(), kWindowTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(windows(QStringLiteral("Einstellungen")).size(), 1, kWindowTimeoutMs);
        QVERIFY(running());
    }

    // Both answers are tried in one process, first the refusal and then the consent, so the second
    // round also shows that the question comes again after a "no".
    void endsWithExitCodeZeroOnlyWhenConfirmed()
    {
        // "&Nein" keeps the program running.
        QVERIFY(chooseFileItem(3));
        const quint64 question = confirmationBox();
        QVERIFY(question);
        QVERIFY(XDesktop::Keys({QStringLiteral("alt+n")}));
        QTRY_VERIFY_WITH_TIMEOUT(windows(QStringLiteral("Bestätigen")).isEmpty(), kWindowTimeoutMs);
        // The next round begins with Alt, which opens the menu only if the main window has the
        // focus back.
        QTRY_COMPARE_WITH_TIMEOUT(XDesktop::ActiveWindow(), m_main, kWindowTimeoutMs);
        QVERIFY(running());
        QCOMPARE(windows(kMainTitle).size(), 1);

        // Enter takes the default answer, "&Ja", and the program ends.
        QVERIFY(chooseFileItem(3));
        QVERIFY(confirmationBox());
        QVERIFY(XDesktop::Keys({QStringLiteral("Return")}));
        // Exit status and exit code mean something only once the process has finished. The status
        // is compared first, since the code is not valid after a crash.
        QVERIFY2(m_program.waitForFinished(kWindowTimeoutMs), "the program still runs after the confirmation");
        QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program.exitCode(), 0);
    }

private:
    // A process that is still starting counts as running too.
    bool running() const { return m_program.state() != QProcess::NotRunning; }

    QList<quint64> windows(const QString &title) const
    {
        return XDesktop::VisibleWindows(m_program.processId(), title);
    }

    // The window manager keeps one state per direction, so a window maximised only in height has
    // just the first and does not pass.
    static bool maximised(quint64 window)
    {
        const QStringList states = XDesktop::WindowStates(window);
        return states.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))
               && states.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
    }

    // The menu "Datei" by keyboard: Alt puts the focus on the menu bar,
    // Down opens the first menu at its first item.
    bool chooseFileItem(int index) const
    {
        // Index 0 sends Alt, Down, Return; index 3 sends three more Downs before Return. The
        // result tells about sending the keys, not about whether the command ran.
        QStringList keys{QStringLiteral("alt"), QStringLiteral("Down")};
        for (int i = 0; i < index; ++i)
            keys.append(QStringLiteral("Down"));
        keys.append(QStringLiteral("Return"));
        return XDesktop::Keys(keys);
    }

    // The exit question, once it is on the screen with the focus.
    quint64 confirmationBox() const
    {
        // Gives 0 on a timeout, which fails the caller's QVERIFY. A window id in return means that
        // keys sent next reach the question.
        if (!QTest::qWaitFor([this] { return windows(QStringLiteral("Bestätigen")).size() == 1; }, kWindowTimeoutMs)) {
            qWarning("no window \"Bestätigen\" came");
            return 0;
        }
        const quint64 box = windows(QStringLiteral("Bestätigen")).first();
        if (!QTest::qWaitFor([box] { return XDesktop::ActiveWindow() == box; }, kWindowTimeoutMs)) {
            qWarning("the window \"Bestätigen\" did not get the focus");
            return 0;
        }
        return box;
    }

    QProcess m_program;
    // Set anew by init(), since the id belongs to the windows of one process.
    quint64 m_main = 0;
};

// QCoreApplication is enough here, because the test process shows no widgets of its own.
E2E_MAIN(Smoke, QCoreApplication)
#include "e2e_smoke.moc"
