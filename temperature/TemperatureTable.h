#pragma once

#include "model/TableTexts.h"

#include <QString>
#include <cstdint>

class TemperatureTableModel;

// The entry of a grey level, exactly as held: what the probe shows and the
// save command writes.
QString LookupTemperature(const TemperatureTableModel &table, uint8_t grey);

// Every entry back to its default ("Löschen", and start-up).
void ResetTemperatureTable(TemperatureTableModel &table);
