#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// The application's current hint: the long part of the hint of the control
// under the pointer, worked out each time the event loop is about to wait.
// Empty over controls without a hint, outside the program and while a menu
// is open. A change calls the hint handler (the main window's
// ShowStatusHint).
class HintDisplay : public QObject
{
    Q_OBJECT

public:
    static HintDisplay &instance();

    QString Hint() const { return m_hint; }
    // Stores a different text and calls the handler; the same text does nothing.
    void setHint(const QString &hint);
    void setHintHandler(std::function<void()> handler) { m_handler = std::move(handler); }

    // Starts following the pointer when the event loop goes idle.
    void install();
    void uninstall();

    // One update for the widget under the pointer (nullptr: none of ours).
    void updateFor(const QWidget *underPointer);
    // One update from the pointer's current position.
    void updateFromPointer();

private:
    HintDisplay() = default;
    QString m_hint;
    std::function<void()> m_handler;
    QMetaObject::Connection m_idleConnection;
};
