#pragma once

#include "model/GreyKeys.h"
#include "analysis/Palette.h"
#include "analysis/TemperatureRange.h"
#include "analysis/TemperatureScale.h"

#include <QImage>
#include <QRect>
#include <array>
#include <optional>

class QFontMetricsF;
class QPainter;

// False colours: each temperature mapped onto a palette between the two
// ends of a range, clamped to the ends beyond them; pixels without a
// temperature in neutral grey.

// The colour of every key.
std::array<QRgb, kKeyCount> KeyColours(const TemperatureScale &scale, const TemperatureRange &range, Palette palette);

// The pixels of the region in those colours, one image pixel each.
// Throws Failure when the image does not fit into memory.
QImage FalseColourImage(const GreyKeys &keys, const QRect &region, const std::array<QRgb, kKeyCount> &colours);

// The colour bar beside a false-colour picture: the palette running from
// the hottest at the top to the coldest at the bottom, framed with the
// painter's pen, with ticks and labels at the range's ends and at a third
// and two thirds of it to the right in the painter's font.
void DrawColourBar(QPainter &painter, const QRectF &bar, const TemperatureRange &range,
                   const TemperatureScale &scale, Palette palette);

// How far the ticks and labels of DrawColourBar reach to the right of the bar.
qreal ColourBarLabelReach(const QFontMetricsF &metrics, const TemperatureRange &range, const TemperatureScale &scale);

// The false-colour picture of a region for the PNG export: the region at
// one image pixel a pixel and its colour bar to the right, scaled to the
// given range or else from the lowest to the highest temperature in the
// region. Drawing the labels needs a QGuiApplication. Throws Failure when
// no pixel of the region has a temperature.
QImage DrawFalseColourPicture(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale,
                              Palette palette, const std::optional<TemperatureRange> &range = std::nullopt);
