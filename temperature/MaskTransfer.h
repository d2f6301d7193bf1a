#pragma once

#include <QString>

class QIODevice;
class TemperatureTableModel;

// The viewer's table to and from a mask file (model/MaskTransfer.h holds
// the rules). Both throw Failure with the German text of an input or
// output error.

// Writes the table to `path`, replacing an existing file only once the new
// content is complete.
void SaveTemperatureMask(const QString &path, const TemperatureTableModel &table);

// Reads a mask file into the table: line k sets grey level k mod 256, the
// other entries keep their texts. After a read error the lines read before
// it are in the table.
void LoadTemperatureMask(QIODevice &device, TemperatureTableModel &table);
