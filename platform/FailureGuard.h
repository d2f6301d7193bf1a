#pragma once

#include <QString>
#include <utility>

// The one place where a failure that escapes a handler is caught. Every
// menu command, control event and mouse handler runs inside RunGuarded, so
// no exception ever crosses Qt's event loop: the rest of the handler is
// skipped, a mouse grab is released and the failure box shows the message.

namespace FailureGuard {

// Appends a full stop when the last character's code is above that of ".".
QString WithFullStop(const QString &message);

// Shows the failure box for a message (the full stop rule applied).
void Report(const QString &message);

// Runs the handler and reports whatever it throws. Returns false when it failed.
bool RunImpl(void (*thunk)(void *), void *context) noexcept;

} // namespace FailureGuard

template <class Handler>
bool RunGuarded(Handler &&handler) noexcept
{
    return FailureGuard::RunImpl([](void *context) { (*static_cast<std::remove_reference_t<Handler> *>(context))(); },
                                 const_cast<void *>(static_cast<const void *>(&handler)));
}

// Wraps a member function as a slot that runs inside the guard.
template <class Object>
auto Guarded(Object *object, void (Object::*member)())
{
    return [object, member]() { RunGuarded([&] { (object->*member)(); }); };
}
