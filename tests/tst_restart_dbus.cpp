// The restart request over a real D-Bus connection. The test starts a
// private dbus-daemon of its own, makes it the system bus of this process
// and answers as org.freedesktop.login1 itself, so the machine it runs on
// can never be asked to restart. It refuses to run unless the system bus
// it is connected to is that private one.
#include "app/TForm1.h"
#include "platform/FailureGuard.h"
#include "support/AppFixture.h"
#include "support/Scripted.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kLogin1Service = QStringLiteral("org.freedesktop.login1");
const QString kLogin1Path = QStringLiteral("/org/freedesktop/login1");
const QString kFlushPath = QStringLiteral("/quendral/test/flush");
const QString kFlushInterface = QStringLiteral("org.quendral.test.Flush");

// A dbus-daemon of the test's own, listening on a socket in a temporary
// folder. Started before the application object exists, so plain POSIX.
class PrivateBus
{
public:
    ~PrivateBus() { stop(); }

    bool start(QString &error)
    {
        if (!m_dir.isValid()) {
            error = QStringLiteral("no temporary folder");
            return false;
        }
        const QString configPath = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile config(configPath);
        if (!config.open(QIODevice::WriteOnly)) {
            error = QStringLiteral("cannot write %1").arg(configPath);
            return false;
        }
        config.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
                                    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                    "<busconfig>\n"
                                    "  <type>session</type>\n"
                                    "  <listen>unix:path=%1</listen>\n"
                                    "  <auth>EXTERNAL</auth>\n"
                                    "  <policy context=\"default\">\n"
                                    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                    "    <allow eavesdrop=\"true\"/>\n"
                                    "    <allow own=\"*\"/>\n"
                                    "  </policy>\n"
                                    "</busconfig>\n")
                         .arg(socketPath())
                         .toUtf8());
        config.close();

        int addressPipe[2];
        if (pipe(addressPipe) != 0) {
            error = QStringLiteral("no pipe");
            return false;
        }
        const QByteArray configArgument = "--config-file=" + QFile::encodeName(configPath);
        m_pid = fork();
        if (m_pid < 0) {
            error = QStringLiteral("cannot fork");
            return false;
        }
        if (m_pid == 0) {
            // The daemon goes with the test, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(addressPipe[0]);
            dup2(addressPipe[1], STDOUT_FILENO);
            execlp("dbus-daemon", "dbus-daemon", configArgument.constData(), "--nofork", "--nopidfile",
                   "--print-address", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(addressPipe[1]);
        // The daemon prints its address once it listens.
        QByteArray line;
        char c;
        while (read(addressPipe[0], &c, 1) == 1 && c != '\n')
            line.append(c);
        close(addressPipe[0]);
        if (line.isEmpty()) {
            error = QStringLiteral("dbus-daemon did not start (is the package dbus-daemon installed?)");
            stop();
            return false;
        }
        m_address = line;
        return true;
    }

    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    QByteArray address() const { return m_address; }
    QString socketPath() const { return m_dir.filePath(QStringLiteral("bus")); }

private:
    QTemporaryDir m_dir;
    pid_t m_pid = -1;
    QByteArray m_address;
};

PrivateBus *g_bus = nullptr;

QString BusId(const QDBusConnection &connection)
{
    const QDBusMessage reply = connection.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : QString();
}

// Empty when this process's system bus is the private bus; otherwise why not.
QString NotOurOwnBus(const PrivateBus &bus)
{
    if (qgetenv("DBUS_SYSTEM_BUS_ADDRESS") != bus.address())
        return QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS does not name the private bus");
    if (!bus.address().contains(QFile::encodeName(bus.socketPath())))
        return QStringLiteral("the private bus does not listen on its own socket");
    const QString systemId = BusId(QDBusConnection::systemBus());
    const QString privateId =
        BusId(QDBusConnection::connectToBus(QString::fromUtf8(bus.address()), QStringLiteral("identity")));
    QDBusConnection::disconnectFromBus(QStringLiteral("identity"));
    if (systemId.isEmpty() || systemId != privateId)
        return QStringLiteral("the system bus is another bus than the private one");
    return QString();
}

} // namespace

// Answers as the login manager: records every Reboot call, and accepts or
// refuses it.
class StandInLogin1 : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    QList<bool> rebootArguments;
    bool interactiveAuthorisationAsked = false;
    bool refuse = false;

public slots:
    void Reboot(bool interactive)
    {
        rebootArguments.append(interactive);
        if (message().isInteractiveAuthorizationAllowed())
            interactiveAuthorisationAsked = true;
        if (refuse)
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Access denied"));
    }
};

// Answered on the same connection as the stand-in; once the answer is
// back, everything the program sent before has been delivered.
class Flush : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quendral.test.Flush")

public slots:
    void Ping() {}
};

class TestRestartOverDBus : public QObject
{
    Q_OBJECT

private:
    StandInLogin1 m_standIn;
    Flush m_flush;
    ScriptedMessages *m_messages = nullptr;

    QDBusConnection standInConnection() const { return QDBusConnection(QStringLiteral("stand-in")); }

    // A round trip from the program's own system-bus connection through
    // the stand-in's connection.
    bool flush()
    {
        const QDBusMessage reply = QDBusConnection::systemBus().call(
            QDBusMessage::createMethodCall(kLogin1Service, kFlushPath, kFlushInterface, QStringLiteral("Ping")),
            QDBus::BlockWithGui);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(g_bus);
        QDBusConnection connection = QDBusConnection::connectToBus(QString::fromUtf8(g_bus->address()),
                                                                   QStringLiteral("stand-in"));
        QVERIFY(connection.isConnected());
        QVERIFY(connection.registerObject(kLogin1Path, &m_standIn, QDBusConnection::ExportAllSlots));
        QVERIFY(connection.registerObject(kFlushPath, &m_flush, QDBusConnection::ExportAllSlots));
        QVERIFY(connection.registerService(kLogin1Service));
    }

    void cleanupTestCase() { QDBusConnection::disconnectFromBus(QStringLiteral("stand-in")); }

    void init()
    {
        AppFixture::start();
        m_messages = new ScriptedMessages;
        m_standIn.rebootArguments.clear();
        m_standIn.interactiveAuthorisationAsked = false;
    }

    void cleanup()
    {
        delete m_messages;
        AppFixture::stop();
    }

    void rebootSendsOneCall_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::newRow("accepted") << false;
        QTest::newRow("refused") << true;
    }
    void rebootSendsOneCall()
    {
        QFETCH(bool, refuse);
        m_standIn.refuse = refuse;

        RunGuarded([] { Form1->Reboot1Click(); });
        // Sent, not waited for: nothing has been answered yet.
        QVERIFY(m_standIn.rebootArguments.isEmpty());

        QVERIFY(flush());
        QCOMPARE(m_standIn.rebootArguments, QList<bool>{false});
        QVERIFY(!m_standIn.interactiveAuthorisationAsked);
        QVERIFY(flush());
        QCOMPARE(m_standIn.rebootArguments.size(), 1);

        // The program goes on as before, without a word.
        QVERIFY(m_messages->shown.isEmpty());
        QVERIFY(Form1->isVisible());
        RunGuarded([] { Form1->Informationen1Click(); });
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Kein Bild geladen!")});
    }

    // With nobody to take the call the bus answers with an error, which is
    // not shown either.
    void rebootWithoutLoginService()
    {
        QDBusConnection connection = standInConnection();
        QVERIFY(connection.unregisterService(kLogin1Service));
        RunGuarded([] { Form1->Reboot1Click(); });
        // A round trip to the bus itself: its answer to the call has come by then.
        QVERIFY(QDBusConnection::systemBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")));
        QApplication::processEvents();
        QVERIFY(connection.registerService(kLogin1Service));
        QVERIFY(flush());
        QVERIFY(m_standIn.rebootArguments.isEmpty());
        QVERIFY(m_messages->shown.isEmpty());
        QVERIFY(Form1->isVisible());
    }
};

int main(int argc, char **argv)
{
    PrivateBus bus;
    QString error;
    if (!bus.start(error)) {
        std::fprintf(stderr, "Refusing to run: %s\n", qPrintable(error));
        return 2;
    }
    // Before the application object exists, so that the toolkit never sees
    // another system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address());

    int result = 2;
    {
        QApplication app(argc, argv);
        const QString notOurs = NotOurOwnBus(bus);
        if (!notOurs.isEmpty()) {
            std::fprintf(stderr, "Refusing to run: %s\n", qPrintable(notOurs));
        } else {
            g_bus = &bus;
            TestRestartOverDBus test;
            result = QTest::qExec(&test, argc, argv);
            g_bus = nullptr;
        }
    }
    bus.stop();
    return result;
}

#include "tst_restart_dbus.moc"
