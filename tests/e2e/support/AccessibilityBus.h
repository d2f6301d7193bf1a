#pragma once

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>

// A private accessibility bus as a desktop session has one: a session bus
// of its own and the AT-SPI bus launcher on it (Debian at-spi2-core), which
// starts the accessibility bus and its registry. Programs started with
// environment() run with accessibility on and register there; read() lists
// what assistive technology sees of one of them, valueChanges() what it
// heard announced.
class AccessibilityBus
{
public:
    AccessibilityBus() = default;
    ~AccessibilityBus() { stop(); }
    AccessibilityBus(const AccessibilityBus &) = delete;
    AccessibilityBus &operator=(const AccessibilityBus &) = delete;

    // Starts both and waits until the launcher answers; false, with the
    // reason printed, when that fails.
    bool start();
    // Ends what start() began, by process id.
    void stop();

    // The system environment with the private session bus and the toolkit's
    // accessibility switched on.
    QProcessEnvironment environment() const;

    // One accessible object of a program as the bus reports it.
    struct Object
    {
        int depth = 0;
        QString role;   // AT-SPI role name, e.g. "spin button"
        QString name;
        QString value;  // the value interface's current value; empty without one
        QRect extents;  // on the screen
    };
    // The accessible tree of the program with the process id, depth first;
    // empty when the program is not on the bus (yet).
    QList<Object> read(qint64 pid) const;

    // Listens for the value changes the program announces, for the given
    // time from now; false when the listener did not get ready.
    bool listenToValueChanges(qint64 pid, int milliseconds);
    // Waits until that time is over and gives what was announced, in order,
    // as pairs of name and value.
    QList<QPair<QString, QString>> valueChanges();

private:
    QProcess m_sessionBus;
    QProcess m_launcher;
    QProcess m_listener;
    QString m_address;
};
