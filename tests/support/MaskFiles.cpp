/*
 * Turns temperature tables and files into byte arrays and string lists ordered by grey level, 0 to
 * 255, so that tests can compare them directly.
 */
#include "support/MaskFiles.h"

#include "temperature/TemperatureTable.h"
#include "temperature/TemperatureTableModel.h"

#include <QFile>
#include <QtTest>

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed check returns from this helper only; the test function that called it runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList DefaultTable()
{
    QStringList table;
    for (int grey = 0; grey <= 255; ++grey)
        table.append(DefaultTemperature(static_cast<uint8_t>(grey)));
    return table;
}

QByteArray DefaultFileWith(int grey, const QByteArray &entry)
{
    QByteArray bytes;
    // `entry` goes in as raw bytes, so the caller picks its encoding; each line ends in CR LF.
    for (int g = 0; g <= 255; ++g)
        bytes += (g == grey ? entry : DefaultTemperature(static_cast<uint8_t>(g)).toLatin1()) + "\r\n";
    return bytes;
}

QStringList TableOf(const TemperatureTableModel &table)
{
    QStringList entries;
    for (int grey = 0; grey <= 255; ++grey)
        entries.append(table.text(static_cast<uint8_t>(grey)));
    return entries;
}
