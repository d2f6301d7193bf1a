#pragma once

#include "analysis/TableTexts.h"

#include <QString>

// The tool's way to mask files: through a temperature table model, with
// the same reader and writer as the viewer's "Laden" and "Speichern". Both
// throw Failure with the German text.

// The texts a mask file gives, starting from the default entries, as
// "Laden" puts them into the table.
TableTexts ReadMaskTexts(const QString &path);

// Writes the texts atomically: an existing file stays as it was on failure.
void WriteMaskTexts(const QString &path, const TableTexts &texts);
