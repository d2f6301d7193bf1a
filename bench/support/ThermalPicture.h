#pragma once

#include <QString>

namespace Bench {

// How much neighbouring pixels differ: Noisy rarely share a grey level
// (a warm spot under noise of 64 levels), Smooth about a third of the time,
// as a camera's pictures do (a warm spot under noise of 3 levels).
enum class Grain { Noisy, Smooth };

// Writes an 8-bit grey bitmap of the given size, a warm spot over a
// background, and a mask file with a temperature for every grey level, as
// a thermographer's files look. Returns false when a file cannot be
// written.
bool WriteThermalPicture(const QString &path, int width, int height, Grain grain = Grain::Noisy);
bool WriteFullMask(const QString &path);

} // namespace Bench
