#pragma once

#include "model/GreyKeys.h"
#include "analysis/Palette.h"
#include "analysis/TemperatureRange.h"
#include "analysis/TemperatureMatrix.h"
#include "analysis/TemperatureScale.h"

#include <QRect>
#include <QString>
#include <optional>

enum class ExportFormat { Csv, Tsv, Npy, Tiff, Png };

// The format an output file's extension asks for; throws Failure for any
// other extension.
ExportFormat ExportFormatOf(const QString &path);

// Whether writing the format draws text (the false-colour picture's
// labels), which needs the toolkit's graphical part for its fonts.
bool FormatDrawsText(ExportFormat format);

struct ExportOptions
{
    bool decimalComma = false;   // text tables: ";" between fields, "," as decimal mark
    Palette palette = Palette::Iron;
    // The false-colour scale; from the region's lowest to its highest
    // temperature when none is given.
    std::optional<TemperatureRange> range;
};

// Writes the temperatures of the region to `path` in the format of its
// extension, through a temporary file that replaces `path` only once
// complete. Throws Failure; an existing file is then left as it was.
void ExportTemperatures(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale,
                        const ExportOptions &options, const QString &path);

// The same for temperatures at hand (a camera's file read directly): each
// written exactly as its float; a false-colour picture from the grey levels
// of their range, far finer than the palette's colours.
void ExportMatrixTemperatures(const TemperatureMatrix &matrix, const QRect &region, const ExportOptions &options,
                              const QString &path);
