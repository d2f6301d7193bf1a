// Start-up and opening a picture, seen on a real desktop.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "platform/PictureControl.h"
#include "platform/StatusBar.h"
#include "support/E2eMain.h"
#include "support/ModalDriver.h"
#include "support/Program.h"
#include "support/Steps.h"
#include "support/UserInput.h"
#include "support/XDesktop.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// Searches all descendants of the window for an exact text match. A hidden label doesn't count, so
// a preview pane that exists but isn't shown can't satisfy the check.
bool ShowsLabel(const QWidget *window, const QString &text)
{
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text() == text)
            return true;
    }
    return false;
}

} // namespace

class StartAndOpen : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and skips the function when it fails, so both
    // tests begin with newly created windows.
    void init() { QVERIFY(Program::Start()); }
    void cleanup() { Program::Stop(); }

    // Checks each fact twice where it can: once as Qt reports it and once as the X server does,
    // since the two may disagree.
    void startsMaximisedWithTheSettingsWindowHidden()
    {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Quendral"));
        QCOMPARE(XDesktop::WindowName(Form1->winId()), QStringLiteral("Quendral"));
        // Maximised by the window manager: the frame covers the whole work area.
        QTRY_COMPARE(Form1->frameGeometry(), Form1->screen()->availableGeometry());
        // Read only after the frame has reached its final size, because the window manager
        // maximises the window some time after it is shown.
        const QStringList states = XDesktop::WindowStates(Form1->winId());
        // Both atoms are required; a window maximised in one direction only carries just one of
        // them.
        QVERIFY2(states.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))
                     && states.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")),
                 qPrintable(states.join(u' ')));

        QVERIFY(!Form2->isVisible());
        QVERIFY(XDesktop::VisibleWindows(QCoreApplication::applicationPid(), QStringLiteral("Einstellungen")).isEmpty());
        QVERIFY(Form1->ClientArea()->subWindowList().isEmpty());
        QCOMPARE(Form1->StatusBar1->panelText(0), QString());
        QCOMPARE(Form1->StatusBar1->panelText(1), QString());
    }

    // Follows one picture from the menu to the desktop: dialog, image window, settings window,
    // then the stacking order after a click.
    void opensAPictureTypedIntoTheDialog()
    {
        const QString path = Steps::Example(QStringLiteral("motor.bmp"));
        // The expectation must be queued before the menu is used, because the command stays inside
        // the dialog's own event loop until the driver answers it. The lambda holds path by
        // reference, so path has to outlive the wait below.
        Program::Dialogs().expect(QStringLiteral("picture dialog"), [&](QWidget *modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("Open"));
            // This callback runs once the path is typed and before Enter, while the dialog is
            // still open to be inspected.
            Steps::AnswerFileDialog(modal, path, [](QFileDialog *dialog) {
                // The preview pane reads the size of the picture typed in.
                QTRY_VERIFY(ShowsLabel(dialog, QStringLiteral(" (160x120)")));
                // The toolkit's own texts are German like the program's.
                QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("Suchen in:"));
                // text() returns the raw caption, so the & that marks the shortcut letter is part
                // of the comparison.
                QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text(), QStringLiteral("Datei&name:"));
                const auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
                // A failure here returns from the callback only; the steps after it in the test
                // still run.
                QVERIFY(buttons);
                QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
            });
        });
        QVERIFY(UserInput::ChooseMenu(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
        QVERIFY(Program::Dialogs().waitUntilAnswered());

        QTRY_COMPARE(Form1->ClientArea()->subWindowList().size(), 1);
        // The cast gives null for any other kind of subwindow, which the next check catches.
        auto *window = qobject_cast<TForm3 *>(Form1->ClientArea()->subWindowList().first());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QTRY_VERIFY(window->isVisible());
        // The comparison is exact, so the four trailing spaces matter, here and in the Bilder list
        // below.
        QCOMPARE(window->windowTitle(), QStringLiteral("motor    "));
        QCOMPARE(window->Image1->size(), QSize(160, 120));
        QCOMPARE(Form2->Bilder->currentText(), QStringLiteral("motor    "));

        // The settings window came up with the first picture.
        QTRY_VERIFY(Form2->isVisible());
        QTRY_COMPARE(XDesktop::VisibleWindows(QCoreApplication::applicationPid(), QStringLiteral("Einstellungen")).size(), 1);

        // Put it over the picture's right half, then click the image
        // window's caption, which the window manager answers by raising
        // the main window.
        const QPoint overlap = window->mapToGlobal(QPoint(window->width() - 20, window->height() - 20));
        // The frame's corner goes 30 pixels left of and above the overlap point, which puts that
        // point inside the settings window. An overlap at (500, 400) gives a corner at (470, 370).
        QVERIFY(Program::MoveSettingsWindow(overlap - QPoint(30, 30)));
        // The top margin of the subwindow holds its caption, so half of it is the caption's
        // middle: a margin of 28 gives y = 14.
        QVERIFY(UserInput::Click(window, QPoint(20, window->contentsMargins().top() / 2)));
        QTRY_VERIFY(Form1->isActiveWindow());
        QTRY_COMPARE(Form1->ClientArea()->activeSubWindow(), window);
        QCOMPARE(CurrentImage, window);

        // What the X server shows at the overlap is the settings window.
        QTRY_VERIFY(QApplication::widgetAt(overlap) && QApplication::widgetAt(overlap)->window() == Form2);
        // The list runs from bottom to top, so the larger index is the window nearer the user.
        const QList<quint64> stack = XDesktop::StackingOrder();
        QVERIFY2(stack.indexOf(Form2->winId()) > stack.indexOf(Form1->winId()),
                 "the settings window is below the main window in the window manager's stack");
    }
};

E2E_MAIN(StartAndOpen, QApplication)
#include "e2e_start_and_open.moc"
