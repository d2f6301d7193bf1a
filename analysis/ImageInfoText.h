#pragma once

#include "analysis/ColourCensus.h"
#include "model/Picture.h"

#include <QString>
#include <optional>

// The block `info` prints for one picture, one fact per line with German
// labels. The census is empty for a picture whose pixels cannot be read
// (an icon); the block then says so.
QString ImageInfoText(const Picture &picture, const std::optional<ColourCensus> &census);
