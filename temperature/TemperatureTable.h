#pragma once

#include <QString>
#include <cstdint>

// The temperature table: one text per grey level, held in column 1 of rows
// 1 to 256 of the settings window's grid Tempeditor (row g+1 for grey level
// g). The grid is its only storage.

// The default entry of a grey level: "kein Eintrag (g)".
QString DefaultTemperature(uint8_t grey);

// Fills the grey-level column and every entry with its default.
void ResetTemperatureTable();

// The entry of a grey level, exactly as held.
QString LookupTemperature(uint8_t grey);

// Replaces the entry of a grey level.
void SetTemperature(uint8_t grey, const QString &text);
