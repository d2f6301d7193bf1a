/*
 * Combines pointer, key and dialog helpers into the repeated steps of an end-to-end test.
 * OpenPicture registers its answer with Program::Dialogs() before it chooses the menu command, so
 * the answer is in place when the dialog appears, and then waits for the new subwindow. The two
 * Answer functions report through QtTest's macros, which record a failure and return from that
 * function alone. The steps with a result return nullptr or false instead, which the caller has to
 * check.
 */
#include "support/Steps.h"

#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/TForm3.h"
#include "support/ModalDriver.h"
#include "support/Program.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

namespace Steps {

namespace {

constexpr int kWindowTimeoutMs = 10000;

} // namespace

QString Example(const QString &name)
{
    return QStringLiteral(QUENDRAL_SOURCE_DIR "/examples/") + name;
}

void AnswerFileDialog(QWidget *modal, const QString &path, const std::function<void(QFileDialog *)> &beforeConfirm)
{
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    QVERIFY2(dialog, "the window is no file dialog");
    QVERIFY(UserInput::ReplaceFieldText(dialog, path));
    if (beforeConfirm) {
        beforeConfirm(dialog);
        // A failed check inside the callback leaves only the callback, so the test's state is
        // asked before Enter goes to the dialog.
        if (QTest::currentTestFailed())
            return;
    }
    // A completion list that the typed name opened is dismissed first.
    // Keys sent straight into the list while the dialog closes can leave
    // Qt's widgets without an active window, the window manager's focus on
    // the main window notwithstanding.
    if (QApplication::activePopupWidget()) {
        QVERIFY(UserInput::PressKey(dialog, Qt::Key_Escape));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // Escape also closes a dialog when no pop-up takes it, so this makes sure there is still a
        // dialog to confirm.
        QVERIFY(dialog->isVisible());
    }
    QVERIFY(UserInput::PressKey(dialog, Qt::Key_Return));
}

void AnswerMessageBox(QWidget *modal, const QString &caption, const QString &text, const QString &button)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    QVERIFY2(box, "the window is no message box");
    QCOMPARE(box->windowTitle(), caption);
    QCOMPARE(box->text(), text);
    QAbstractButton *target = nullptr;
    for (QAbstractButton *candidate : box->buttons()) {
        // text() is compared in full, so a mnemonic's ampersand counts as part of the caption.
        if (candidate->text() == button)
            target = candidate;
    }
    QVERIFY2(target, qPrintable(QStringLiteral("no button %1").arg(button)));
    QVERIFY(UserInput::Click(target));
}

TForm3 *OpenPicture(const QString &path)
{
    const int before = Form1->ClientArea()->subWindowList().size();
    // Read before the command runs, because opening the picture changes both conditions.
    const bool first = before == 0 && !Form2->isVisible();
    Program::Dialogs().expect(QStringLiteral("picture dialog for ") + path,
                              [&](QWidget *modal) { AnswerFileDialog(modal, path); });
    if (!UserInput::ChooseMenu(QStringLiteral("Datei"), QStringLiteral("Öffnen")) || !Program::Dialogs().waitUntilAnswered())
        return nullptr;
    // With two subwindows open this waits for exactly three; the list is in creation order, so its
    // last entry is the new one.
    if (!QTest::qWaitFor([&] { return Form1->ClientArea()->subWindowList().size() == before + 1; }, kWindowTimeoutMs)) {
        qWarning().noquote() << "no image window came for" << path;
        return nullptr;
    }
    auto *window = qobject_cast<TForm3 *>(Form1->ClientArea()->subWindowList().last());
    if (!window || !QTest::qWaitFor([window] { return window->isVisible(); }, kWindowTimeoutMs))
        return nullptr;
    if (first && (!QTest::qWaitForWindowExposed(Form2, kWindowTimeoutMs) || !MoveSettingsWindowAside()))
        return nullptr;
    return window;
}

bool MoveSettingsWindowAside()
{
    const QRect screen = Form1->screen()->availableGeometry();
    // On a 1920 x 1080 screen without panels right() is 1919, which gives the point (1759, 120).
    return Program::MoveSettingsWindow(QPoint(screen.right() - 160, screen.top() + 120));
}

} // namespace Steps
