#pragma once

#include "model/GreyKeys.h"
#include "analysis/Palette.h"
#include "analysis/TemperatureScale.h"

#include <QImage>
#include <QRect>

// The false-colour picture of a region for reports: the temperatures mapped
// onto the palette between the lowest and highest temperature in the
// region, pixels without one in neutral grey, and to the right a colour bar
// labelled with the lowest, highest and two intermediate temperatures in
// the table's unit. Drawing the labels needs a QGuiApplication. Throws
// Failure when no pixel of the region has a temperature.
QImage DrawFalseColourPicture(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale,
                              Palette palette);
