#pragma once

#include "measurements/Measurement.h"
#include "analysis/TemperatureScale.h"
#include "model/GreyKeys.h"

#include <QList>
#include <QRgb>
#include <array>

// The colour an isotherm marks its pixels with, by its place among the
// picture's isotherms: colours the palettes of the report do not have.
QRgb IsothermColour(qsizetype ordinal);

// The key colours of a false-colour picture with every isotherm among the
// measurements laid over them: each key whose temperature lies in an
// isotherm's band in that isotherm's colour, a later isotherm over an
// earlier one.
std::array<QRgb, kKeyCount> WithIsotherms(std::array<QRgb, kKeyCount> colours, const QList<Measurement> &measurements,
                                          const TemperatureScale &scale);
