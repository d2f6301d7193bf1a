#pragma once

#include "model/GreyKeys.h"
#include "analysis/Palette.h"
#include "analysis/TemperatureMatrix.h"
#include "analysis/TemperatureRange.h"
#include "analysis/TemperatureScale.h"

#include <QRect>
#include <QString>
#include <optional>

struct ExportOptions
{
    bool decimalComma = false;   // text tables: ";" between fields, "," as decimal mark
    Palette palette = Palette::Iron;
    // The false-colour scale; from the region's lowest to its highest
    // temperature when none is given.
    std::optional<TemperatureRange> range;
};

// Writes the temperatures of the region to `path` in the format of its
// extension (ExportFormats.h), through a staged file that takes the place
// of `path` only once complete, replacing an existing file only with
// `replace`. Throws Failure; an existing file is then left as it was.
void ExportTemperatures(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale,
                        const ExportOptions &options, const QString &path, bool replace);

// The same for temperatures at hand (a camera's file read directly): each
// written exactly as its float; a false-colour picture from the grey levels
// of their range, far finer than the palette's colours.
void ExportMatrixTemperatures(const TemperatureMatrix &matrix, const QRect &region, const ExportOptions &options,
                              const QString &path, bool replace);
