#pragma once

#include <QImage>
#include <functional>
#include <vector>

// Turning parts of a picture into images that paint as a plain copy: RGB32,
// or premultiplied ARGB32 for pictures with alpha. The painter would convert
// an 8-bit or 24-bit picture pixel by pixel on every paint; these do it once,
// and only for the pixels asked for.

// The picture coordinate a shown coordinate displays, by one rule for both
// directions. Whoever shows the picture scaled gives the rule by which
// positions on it are read back, so that what is shown is what is read.
using ShownToSource = std::function<int32_t(int shown)>;

// Shown coordinates first to first + count - 1 mapped by the rule, each
// clamped to the picture's side (0 to sourceLength - 1).
std::vector<int> SourceIndexes(const ShownToSource &toSource, int first, int count, int sourceLength);

// Whether the picture is in one of those formats already.
bool PaintsAsCopy(const QImage &image);

// An area of the picture as shown: pixel (i, j) of the area is source
// pixel (columns[i], rows[j]) (see SourceIndexes), so whole rows and columns
// are left out (or repeated) and nothing is blended. Only the sampled
// pixels are read.
QImage SampledArea(const QImage &source, const std::vector<int> &rows, const std::vector<int> &columns);
