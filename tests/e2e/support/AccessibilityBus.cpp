/*
 * Runs a private session bus and the accessibility launcher as child processes, and gets its data
 * from a Python script whose tab-separated output it parses. start() has to come first, because it
 * learns the bus address that environment() hands to the launcher, the script and the programs
 * under test. Reading the tree uses a short-lived process per call. Listening keeps one process in
 * a member between listenToValueChanges() and valueChanges(), so there is one listener at a time.
 */
#include "support/AccessibilityBus.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDebug>
#include <QRect>
#include <QTest>

namespace {

constexpr int kStartTimeoutMs = 10000;
// Also limits the wait in valueChanges(), so a listening time close to or above a minute would be
// cut short there.
constexpr int kReadTimeoutMs = 60000;

// Debian's python3 with python3-pyatspi; a python of the user's own earlier
// on the PATH would not have the module.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString kReader = QStringLiteral(QUENDRAL_E2E_SOURCE_DIR "/accessibility_reader.py");

// Asks politely first and kills only after the timeout. A process that never ran or has already
// ended is left alone, so stop() may be called repeatedly.
void EndProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kStartTimeoutMs)) {
        process.kill();
        process.waitForFinished(kStartTimeoutMs);
    }
}

} // namespace

bool AccessibilityBus::start()
{
    // Without forking, the daemon stays a direct child that can be ended through its QProcess. It
    // prints its address to standard output, descriptor 1.
    m_sessionBus.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // Waits for a complete line, since readLine() could otherwise give only part of the address.
    if (!m_sessionBus.waitForStarted(kStartTimeoutMs)
        || !QTest::qWaitFor([this] { return m_sessionBus.canReadLine(); }, kStartTimeoutMs)) {
        qWarning().noquote() << "the session bus did not start:" << m_sessionBus.errorString()
                             << m_sessionBus.readAllStandardError();
        return false;
    }
    m_address = QString::fromLocal8Bit(m_sessionBus.readLine()).trimmed();

    // environment() contains m_address, so this cannot move above the line that reads it.
    m_launcher.setProcessEnvironment(environment());
    m_launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_launcher.start(kLauncher, {QStringLiteral("--launch-immediately")});
    if (!m_launcher.waitForStarted(kStartTimeoutMs)) {
        qWarning().noquote() << "the accessibility bus launcher did not start:" << m_launcher.errorString();
        return false;
    }
    // A named connection to the private address; QDBusConnection::sessionBus() would join the bus
    // of this process's own environment.
    QDBusConnection session = QDBusConnection::connectToBus(m_address, QStringLiteral("e2e-session"));
    // A started launcher may not have its name on the bus yet, so the question is repeated, each
    // time with a new interface object, until an address comes back.
    const bool answers = QTest::qWaitFor(
        [&session] {
            QDBusInterface launcher(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                    QStringLiteral("org.a11y.Bus"), session);
            const QDBusReply<QString> address = launcher.call(QStringLiteral("GetAddress"));
            return address.isValid() && !address.value().isEmpty();
        },
        kStartTimeoutMs);
    // Frees the connection name; otherwise a later start() in this process would get the old
    // connection instead of one to its new bus.
    QDBusConnection::disconnectFromBus(QStringLiteral("e2e-session"));
    if (!answers)
        qWarning("the accessibility bus launcher does not answer on the private session bus");
    return answers;
}

void AccessibilityBus::stop()
{
    // The clients of the bus end before the bus itself.
    EndProcess(m_listener);
    EndProcess(m_launcher);
    EndProcess(m_sessionBus);
}

QProcessEnvironment AccessibilityBus::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // An inherited address would lead programs to the accessibility bus of the user's own session,
    // past the private one.
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    return environment;
}

QList<AccessibilityBus::Object> AccessibilityBus::read(qint64 pid) const
{
    QProcess reader;
    reader.setProcessEnvironment(environment());
    reader.start(kPython, {kReader, QStringLiteral("tree"), QString::number(pid)});
    // A timeout, a crash and a non-zero exit code all give an empty list, with the reason printed.
    if (!reader.waitForFinished(kReadTimeoutMs) || reader.exitStatus() != QProcess::NormalExit
        || reader.exitCode() != 0) {
        reader.kill();
        reader.waitForFinished(kStartTimeoutMs);
        qWarning().noquote() << "reading the accessible tree failed:" << reader.errorString()
                             << QString::fromLocal8Bit(reader.readAllStandardError());
        return {};
    }
    QList<Object> objects;
    const QString output = QString::fromUtf8(reader.readAllStandardOutput());
    for (const QString &line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        // The fields are depth, role, name, value and extents. For example 2, spin button, Zoom, 7
        // and 10,20,80,24 give an object at depth 2, 80 wide and 24 high, at 10,20. Extents
        // without four parts leave the rectangle null.
        if (fields.size() != 5)
            continue;
        const QStringList extents = fields[4].split(u',');
        Object object{fields[0].toInt(), fields[1], fields[2], fields[3], QRect()};
        if (extents.size() == 4)
            object.extents = QRect(extents[0].toInt(), extents[1].toInt(), extents[2].toInt(), extents[3].toInt());
        objects.append(object);
    }
    return objects;
}

bool AccessibilityBus::listenToValueChanges(qint64 pid, int milliseconds)
{
    // A QProcess cannot be started again while it runs, so an earlier listener ends first, and its
    // unread changes are lost.
    EndProcess(m_listener);
    m_listener.setProcessEnvironment(environment());
    m_listener.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The script takes seconds: 1500 milliseconds are passed as 1.5.
    m_listener.start(kPython, {kReader, QStringLiteral("value-changes"), QString::number(pid),
                               QString::number(milliseconds / 1000.0)});
    // Changes made before the script prints "ready" could be missed, so the caller should trigger
    // them only after true. Reading that line here also keeps it out of valueChanges().
    const bool ready = m_listener.waitForStarted(kStartTimeoutMs)
                       && QTest::qWaitFor([this] { return m_listener.canReadLine(); }, kStartTimeoutMs)
                       && m_listener.readLine().trimmed() == "ready";
    if (!ready)
        qWarning().noquote() << "the listener for value changes did not get ready:" << m_listener.errorString();
    return ready;
}

QList<QPair<QString, QString>> AccessibilityBus::valueChanges()
{
    // The script normally ends by itself when its time is over. If it has to be ended, what it had
    // printed until then is still used.
    if (!m_listener.waitForFinished(kReadTimeoutMs))
        EndProcess(m_listener);
    QList<QPair<QString, QString>> changes;
    const QString output = QString::fromUtf8(m_listener.readAllStandardOutput());
    for (const QString &line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 2)
            changes.append({fields[0], fields[1]});
    }
    return changes;
}
