#pragma once

#include "formats/CameraSidecar.h"
#include "formats/PlanckModel.h"

#include "model/Failure.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <vector>

// How a frame's raw image is stored in its raw data record.
enum class FffImageKind { Raw16, Png, Tiff, JpegLs };

// What the directory and records of one FFF block tell: where the raw
// image lies, the camera's constants and conditions, and who took it.
// Offsets are from the start of the block.
struct FffFrameInfo {
    qsizetype length = 0; // the block ends where its directory and last record end
    int width = 0;
    int height = 0;
    FffImageKind kind = FffImageKind::Raw16;
    qsizetype imageOffset = 0;
    qsizetype imageLength = 0;
    bool imageBigEndian = false; // for Raw16: the record's byte order
    PlanckConstants constants;
    CameraParameters recorded;
    QString model;
    QString serial;
    QString lens;
    QDateTime captured;
};

// The most pixels a frame may have: far above any thermal sensor, and a
// guard against a damaged size.
constexpr qint64 kLargestFffFrame = qint64(1) << 24;

// Whether bytes start an FFF block ("FFF\0").
bool IsFffStart(const char *bytes, qsizetype size);

// Reads the header, directory, raw data record's header and camera info
// record of the FFF block at `block`, of which `available` bytes may be
// read. Every offset and length is checked against them. Throws Failure.
FffFrameInfo ReadFffFrameInfo(const char *block, qsizetype available);

// The raw image of a frame, row by row, as 16-bit values in this machine's
// order. Throws Failure.
std::vector<uint16_t> DecodeFffImage(const char *block, const FffFrameInfo &info);

// The failures of the camera reader.
Failure DamagedFffBlock(const QString &what);
