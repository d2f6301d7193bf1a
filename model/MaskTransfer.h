#pragma once

#include "model/TableTexts.h"

#include <QString>

class QIODevice;

// A whole temperature table to and from a mask file. Every function throws
// Failure with the German text of an input or output error.

// Reads a mask file into `texts`: line k sets grey level k mod 256, so the
// last line that reaches a grey level wins; grey levels no line reaches
// keep their texts. After a read error the lines read before it are in
// `texts` when the failure is thrown.
void ReadMaskInto(QIODevice &device, TableTexts &texts);

// The table a mask file gives when it is read into the default table.
TableTexts LoadMaskFile(const QString &path);

// Writes the table to `path`. The new content goes to a temporary file in
// the same folder that replaces the target only once it is complete, so a
// failure leaves an existing file as it was and no temporary file behind.
// A target without any write permission is refused ("Dateizugriff
// verweigert") also for a user whom the system would let write it.
void SaveMaskFile(const QString &path, const TableTexts &texts);
