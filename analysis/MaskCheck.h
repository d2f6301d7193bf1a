#pragma once

#include "model/TableTexts.h"

#include <QStringList>

// What `mask check` finds in a table, one German line each naming the
// mask file's line: entries that hold no temperature (the default entries
// counted together in one line), units that differ from the first one, and
// every step between neighbouring temperatures that goes against the
// direction most steps take (equal neighbours go in neither). Empty when
// the table is sound.
QStringList CheckTable(const TableTexts &texts);
