/*
 * Turns a position on a scale into a colour by mixing linearly between fixed stops. PaletteColour
 * limits the position to 0 to 1 and picks the stops; Between finds the two around it and mixes
 * red, green and blue separately. Names are looked up by the enumeration's value, so their list
 * must keep the order of Palette.
 */
#include "analysis/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A colour at a position of the scale. Positions in a table must rise strictly from 0 to 1, since
// Between divides by the distance of two neighbours.
struct Stop
{
    double at;
    int red, green, blue;
};

constexpr std::array<Stop, 6> kIron{{{0.0, 0, 0, 0},
                                     {0.2, 40, 0, 120},
                                     {0.4, 150, 0, 140},
                                     {0.6, 225, 60, 20},
                                     {0.8, 255, 170, 0},
                                     {1.0, 255, 255, 225}}};
constexpr std::array<Stop, 5> kRainbow{{{0.0, 0, 0, 255},
                                        {0.25, 0, 255, 255},
                                        {0.5, 0, 255, 0},
                                        {0.75, 255, 255, 0},
                                        {1.0, 255, 0, 0}}};
constexpr std::array<Stop, 2> kGrey{{{0.0, 0, 0, 0}, {1.0, 255, 255, 255}}};

template <size_t N>
QRgb Between(const std::array<Stop, N> &stops, double t)
{
    // The search ends at the last stop at the latest, so both indices stay valid. Iron at 0.3 lies
    // halfway between the stops at 0.2 and 0.4, which gives red 95, green 0 and blue 130.
    size_t right = 1;
    while (right < N - 1 && stops[right].at < t)
        ++right;
    const Stop &a = stops[right - 1];
    const Stop &b = stops[right];
    const double f = (t - a.at) / (b.at - a.at);
    const auto mix = [f](int from, int to) { return int(std::lround(from + (to - from) * f)); };
    return qRgb(mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
}

} // namespace

const PaletteNames &NamesOf(Palette palette)
{
    static const PaletteNames names[] = {
        {QStringLiteral("iron"), QStringLiteral("Eisen")},
        {QStringLiteral("rainbow"), QStringLiteral("Regenbogen")},
        {QStringLiteral("grey"), QStringLiteral("Graustufen")},
    };
    return names[size_t(palette)];
}

QRgb PaletteColour(Palette palette, double t)
{
    // NaN has to be replaced before clamping, as clamp would pass it through; the infinities take
    // the colour at 0 as well.
    t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
    switch (palette) {
    case Palette::Iron:
        return Between(kIron, t);
    case Palette::Rainbow:
        return Between(kRainbow, t);
    case Palette::Grey:
        break;
    }
    return Between(kGrey, t);
}
