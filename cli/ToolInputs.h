#pragma once

#include "analysis/PixelRegion.h"
#include "analysis/TemperatureScale.h"
#include "cli/CommandLine.h"
#include "model/Picture.h"

#include <QRect>
#include <optional>

// A bitmap whose pixels the tool can read; throws Failure otherwise.
Picture LoadBitmapForTemperatures(const QString &path);

// The temperatures of the mask file that --mask names; throws Failure.
TemperatureScale LoadScale(const QString &maskPath);

// The --mask option every computing command takes, and its value (refused
// when missing).
QCommandLineOption MaskOption();
QString RequiredMask(const CommandLine &commandLine);

// The --region option and its value, refused when malformed.
QCommandLineOption RegionOption();
std::optional<PixelRegion> RegionArgument(const CommandLine &commandLine);
