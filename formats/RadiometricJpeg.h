#pragma once

#include <QByteArray>
#include <optional>

// Whether bytes start a JPEG (FF D8 FF).
bool IsJpegStart(const char *bytes, qsizetype size);

// The FFF block a radiometric JPEG carries in its APP1 segments that begin
// with "FLIR\0", joined in the order of their chunk numbers. None where the
// JPEG has no such segment; throws Failure where the chunks are damaged or
// incomplete.
std::optional<QByteArray> FffBlockOfJpeg(const QByteArray &jpeg);
