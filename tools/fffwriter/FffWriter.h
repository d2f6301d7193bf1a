#pragma once

#include "formats/PlanckModel.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// One frame as a camera would store it.
struct SyntheticFrame {
    enum class Image { Raw, Png, Tiff, JpegLs };

    int width = 4;
    int height = 3;
    std::vector<uint16_t> raw; // width × height, row by row
    Image image = Image::Raw;
    bool bigEndian = false;      // the block's byte order
    bool recordsSwapped = false; // its records in the other order
    // Raw values of the camera's kind, with the i7's constants.
    PlanckConstants constants{16327.723, 0.023158347, 1424.8,    1.35,      -6872,
                              0.006569,  0.012620,    -0.002276, -0.006670, 1.9};
    // As the camera stores them: kelvin and a fraction of humidity.
    float emissivity = 0.95f;
    float distance = 1.0f;
    float reflectedKelvin = 293.15f;
    float atmosphereKelvin = 293.15f;
    float windowKelvin = 293.15f;
    float windowTransmission = 1.0f;
    float humidity = 0.5f;
    QByteArray model = "Testkamera";
    QByteArray serial = "12345";
    QByteArray lens = "FOL7";
    qint64 unixSeconds = 1700000000;
    int milliseconds = 250;
    int zoneMinutes = 0;
};

// The FFF block of a frame: header, directory, raw data and camera info.
QByteArray FffBlock(const SyntheticFrame &frame);

// A radiometric JPEG: a small visible picture with the block in APP1
// segments of at most `chunk` bytes each.
QByteArray RadiometricJpeg(const QByteArray &block, int chunk = 65000);
// A small visible picture as JPEG, without a camera's segments.
QByteArray PlainJpeg();

// Raw values that vary over the picture, within the camera's range.
std::vector<uint16_t> RawRamp(int width, int height, uint16_t low = 11000, uint16_t high = 13000);
