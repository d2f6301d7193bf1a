#pragma once

#include <QString>

namespace Bench {

// Writes an 8-bit grey bitmap of the given size whose pixels use all 256
// grey levels (a warm spot over a noisy background) and a mask file with a
// temperature for every grey level, as a thermographer's files look.
// Returns false when a file cannot be written.
bool WriteThermalPicture(const QString &path, int width, int height);
bool WriteFullMask(const QString &path);

} // namespace Bench
