#pragma once

#include <QString>
#include <exception>

// A failure with a German message for the user. Thrown by loaders, file
// commands and the probe; caught only by FailureGuard, which shows it.
class Failure : public std::exception
{
public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
