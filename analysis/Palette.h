#pragma once

#include <QRgb>
#include <QString>

// The colour scales of a false-colour picture.
enum class Palette { Iron, Rainbow, Grey };
// Every palette, in the order the tool lists them, the default first.
inline constexpr Palette kPalettes[] = {Palette::Iron, Palette::Rainbow, Palette::Grey};

// How the tool names a palette.
struct PaletteNames
{
    QString word;     // on the command line: "iron"
    QString german;   // in a report: "Eisen"
};

const PaletteNames &NamesOf(Palette palette);

// The colour at position t of the scale, 0 (coldest) to 1 (hottest).
QRgb PaletteColour(Palette palette, double t);
