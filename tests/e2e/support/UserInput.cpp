/*
 * Plays the user's mouse and keyboard by two different routes. Mouse steps turn a widget's point
 * into screen coordinates and go through XDesktop to the X server's pointer, while keys are sent
 * by QTest::keyClick straight to the widget that KeyTarget picks. Press and Release share
 * g_buttonHeld, so that ReleaseHeldButton can tell whether a drag was left unfinished.
 */
#include "support/UserInput.h"

#include "app/TForm1.h"
#include "support/XDesktop.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

namespace UserInput {

namespace {

constexpr int kMenuTimeoutMs = 5000;

bool g_buttonHeld = false;

QAction *FindAction(const QList<QAction *> &actions, const QString &text)
{
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Where a key pressed now goes: an open pop-up (a completion list) takes
// the keyboard, as the toolkit routes real keys; otherwise the focused
// widget, which must lie in the window.
QWidget *KeyTarget(QWidget *window)
{
    // A pop-up without a focused child takes the key itself. It is accepted without comparing it
    // with the window, since a pop-up is a top-level window of its own.
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || (focus != window && !window->isAncestorOf(focus))) {
        qWarning() << "the keyboard focus is on" << focus << "not in" << window;
        return nullptr;
    }
    return focus;
}

} // namespace

QPoint OnScreen(const QWidget *widget, QPoint local)
{
    // (-1, -1) stands for the centre, so a widget of 100 x 40 gives (49, 19). Other points are
    // mapped as they are, even outside the widget, which lets a drag leave it.
    return widget->mapToGlobal(local == QPoint(-1, -1) ? widget->rect().center() : local);
}

bool Click(const QWidget *widget, QPoint local)
{
    return XDesktop::ClickAt(OnScreen(widget, local));
}

bool Press(const QWidget *widget, QPoint local)
{
    // The button goes down only after the pointer has arrived; if the move fails, nothing is
    // pressed and nothing counts as held.
    g_buttonHeld = XDesktop::MovePointer(OnScreen(widget, local)) && XDesktop::PressButton();
    return g_buttonHeld;
}

bool MoveTo(const QWidget *widget, QPoint local)
{
    return XDesktop::MovePointer(OnScreen(widget, local));
}

bool Release()
{
    g_buttonHeld = false;
    return XDesktop::ReleaseButton();
}

void ReleaseHeldButton()
{
    if (g_buttonHeld)
        Release();
}

bool Hover(const QWidget *widget)
{
    return XDesktop::MovePointer(OnScreen(widget));
}

bool ChooseMenu(const QString &menuTitle, const QString &itemText)
{
    QMenuBar *bar = Form1->menuBar();
    QAction *menuAction = FindAction(bar->actions(), menuTitle);
    QMenu *menu = menuAction ? menuAction->menu() : nullptr;
    // Both lookups compare the full text(), so an ampersand in a title or item has to be given
    // too.
    QAction *item = menu ? FindAction(menu->actions(), itemText) : nullptr;
    if (!item) {
        qWarning().noquote() << "there is no menu item" << menuTitle << "/" << itemText;
        return false;
    }
    const QRect title = bar->actionGeometry(menuAction);
    const QPoint onScreen = bar->mapToGlobal(title.center());
    // The X server's view of the point: another window may lie over it.
    if (!QTest::qWaitFor([&] { return QApplication::widgetAt(onScreen) == bar; }, kMenuTimeoutMs)) {
        qWarning().noquote() << "something covers the menu title" << menuTitle << ":"
                             << QApplication::widgetAt(onScreen);
        return false;
    }
    if (!Click(bar, title.center()))
        return false;
    // isVisible() turns true before the X server shows the menu. A click sent before the window is
    // exposed could land on whatever lies beneath.
    if (!QTest::qWaitFor([menu] { return menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isExposed(); },
                         kMenuTimeoutMs)) {
        qWarning().noquote() << "the menu" << menuTitle << "did not open";
        return false;
    }
    return Click(menu, menu->actionGeometry(item).center());
}

bool TypeInFocus(QWidget *window, const QString &text)
{
    // One key at a time to whatever has the focus then: the first key may
    // open an editor that takes the rest.
    for (const QChar character : text) {
        // The cast to char below keeps only Latin-1: 'Ö' is 0xD6 and passes, '€' is 0x20AC and is
        // refused. Characters before the refused one have been typed by then.
        if (character.unicode() > 0xff) {
            qWarning() << "no key for" << character;
            return false;
        }
        QWidget *target = KeyTarget(window);
        if (!target)
            return false;
        QTest::keyClick(target, char(character.unicode()));
    }
    return true;
}

bool ReplaceFieldText(QWidget *window, const QString &text)
{
    QWidget *focus = KeyTarget(window);
    if (!qobject_cast<QLineEdit *>(focus)) {
        qWarning() << "the focus is not in a text field but on" << focus;
        return false;
    }
    // Selecting everything first makes one Backspace empty the field, whatever its length or
    // cursor position. TypeInFocus then looks up the target anew for each character, because
    // typing may open a completion list.
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focus, Qt::Key_Backspace);
    return TypeInFocus(window, text);
}

bool PressKey(QWidget *window, int key)
{
    QWidget *target = KeyTarget(window);
    if (!target)
        return false;
    QTest::keyClick(target, Qt::Key(key));
    return true;
}

} // namespace UserInput
