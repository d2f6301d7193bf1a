#include "platform/RestartRequester.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <utility>

namespace {

// The ordinary restart of a systemd machine: Reboot(false) on login1, with
// interactive authorisation off so that no privilege is asked for. The
// message is sent without waiting for the answer.
class SystemBusRestartRequester : public RestartRequester
{
public:
    void requestRestart() override
    {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected())
            return;
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Reboot"));
        call << false;
        call.setInteractiveAuthorizationAllowed(false);
        bus.send(call);
    }
};

SystemBusRestartRequester g_systemBus;
RestartRequester *g_requester = &g_systemBus;

} // namespace

RestartRequester *SetRestartRequester(RestartRequester *requester)
{
    return std::exchange(g_requester, requester ? requester : &g_systemBus);
}

RestartRequester &CurrentRestartRequester()
{
    return *g_requester;
}
