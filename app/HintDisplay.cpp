/*
 * Looks up the widget under the pointer whenever the event loop is about to block, and passes its
 * long hint through updateFor() to setHint(), which calls the handler on a change.
 */
#include "app/HintDisplay.h"

#include "platform/FailureGuard.h"
#include "platform/Hint.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QWidget>

HintDisplay &HintDisplay::instance()
{
    static HintDisplay display;
    return display;
}

void HintDisplay::setHint(const QString &hint)
{
    if (hint == m_hint)
        return;
    // Stored before the call, so that a handler asking Hint() gets the new text.
    m_hint = hint;
    if (m_handler)
        RunGuarded([this] { m_handler(); });
}

void HintDisplay::install()
{
    if (m_idleConnection)
        return;
    // The dispatcher comes with the QApplication, so install() has to run after that is created.
    m_idleConnection = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                               &HintDisplay::updateFromPointer);
}

void HintDisplay::uninstall()
{
    disconnect(m_idleConnection);
    m_idleConnection = {};
    // The text is cleared without setHint(), so no handler runs; after another install() the
    // handler has to be set again.
    m_handler = nullptr;
    m_hint.clear();
}

void HintDisplay::updateFor(const QWidget *underPointer)
{
    // An open menu highlights items, none of which has a hint.
    if (qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        setHint(QString());
        return;
    }
    setHint(underPointer ? GetLongHint(HintAt(underPointer)) : QString());
}

void HintDisplay::updateFromPointer()
{
    updateFor(QApplication::widgetAt(QCursor::pos()));
}
