#pragma once

#include <QRgb>
#include <QString>
#include <optional>

// The colour scales of a false-colour picture.
enum class Palette { Iron, Rainbow, Grey };

// "iron", "rainbow" or "grey"; nullopt for any other name.
std::optional<Palette> PaletteNamed(const QString &name);

// The colour at position t of the scale, 0 (coldest) to 1 (hottest).
QRgb PaletteColour(Palette palette, double t);
