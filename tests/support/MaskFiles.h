#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TemperatureTableModel;

// Files and tables for the tests of the temperature mask file.

// The bytes of a file, "<unreadable>" when it cannot be read.
QByteArray ReadBytes(const QString &path);

// Writes the bytes, replacing the file; a failure fails the test.
void WriteBytes(const QString &path, const QByteArray &bytes);

// The 256 default entries.
QStringList DefaultTable();

// The default table as a save writes it, with the entry of `grey` replaced
// by `entry` (none replaced for a grey level outside 0..255).
QByteArray DefaultFileWith(int grey, const QByteArray &entry);

// The 256 entries a table holds.
QStringList TableOf(const TemperatureTableModel &table);
