#pragma once

#include <QtGlobal>
#include <cstdint>
#include <vector>

// A JPEG-LS compressed grey image of width × height samples of up to 16
// bits, as .csq sequences store each frame's raw image, decoded by CharLS.
// Throws Failure for a stream that is damaged or of another size or kind.
std::vector<uint16_t> DecodeJpegLsImage(const char *data, qsizetype size, int width, int height);
