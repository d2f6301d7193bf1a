/*
 * Runs a handler given as function and context pointer, and turns whatever it throws into a
 * message for the failure box. The box opens after the catch blocks, when the exception has
 * already been dealt with.
 */
#include "platform/FailureGuard.h"

#include "model/Failure.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QWidget>
#include <new>

namespace FailureGuard {

QString WithFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void Report(const QString &message)
{
    // A widget that kept the grab would take the mouse events the box needs.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    ShowFailureBox(WithFullStop(message));
}

bool RunImpl(void (*thunk)(void *), void *context) noexcept
{
    QString message;
    try {
        thunk(context);
        return true;
    } catch (const Failure &failure) {
        message = failure.message();
    } catch (const std::bad_alloc &) {
        // bad_alloc derives from std::exception, so its catch must stay ahead of the general one.
        message = QStringLiteral("Zu wenig Arbeitsspeicher");
    } catch (const std::exception &error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = QStringLiteral("Unbekannter Fehler");
    }
    try {
        Report(message);
    } catch (...) {
        // Showing the box itself failed; nothing more can be told to the user.
    }
    return false;
}

} // namespace FailureGuard
