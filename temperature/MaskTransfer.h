#pragma once

#include <QString>

class QIODevice;
class TemperatureTableModel;

// Moving the temperature table to and from a mask file. Both throw Failure
// with the German text of an input or output error.

// Writes the table to `path`. The new content goes to a temporary file in
// the same folder that replaces the target only once it is complete, so a
// failure leaves an existing file as it was and no temporary file behind.
void SaveTemperatureMask(const QString &path, const TemperatureTableModel &table);

// Reads a mask file into the table: line k sets grey level k mod 256, the
// other entries keep their texts. After a read error the lines read before
// it are in the table.
void LoadTemperatureMask(QIODevice &device, TemperatureTableModel &table);
