#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The Windows-1252 code page, one byte per character. Bytes below 0x80 are
// ASCII; 0x80-0xFF go through a table of our own. The five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1
// control characters of the same number, so every byte has a character and
// comes back as the same byte.

QString FromWindows1252(QByteArrayView bytes);

// A character the code page cannot hold, a surrogate pair included, becomes
// one "?".
QByteArray ToWindows1252(QStringView text);
