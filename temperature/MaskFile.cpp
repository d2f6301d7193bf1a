#include "temperature/MaskFile.h"

#include "platform/Failure.h"

QByteArray ToMaskBytes(const QString &entry)
{
    return entry.toLatin1();
}

QString FromMaskBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

void WriteMaskFile(QIODevice &, const std::function<QString(uint8_t)> &)
{
    throw Failure(QStringLiteral("I/O-Fehler 5"));
}

void ReadMaskFile(QIODevice &, const std::function<void(int64_t, const QString &)> &)
{
    throw Failure(QStringLiteral("I/O-Fehler 5"));
}
