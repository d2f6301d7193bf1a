#pragma once

#include "formats/MatrixReader.h"
#include "formats/SampleConversion.h"

#include <QFile>
#include <optional>

// The layout of a raw matrix file without a header, as vendors' SDKs
// write them: frames of width × height samples, one after another.
struct RawLayout {
    int width = 0;
    int height = 0;
    SampleType type = SampleType::UInt16;
    bool bigEndian = false;
};

// "640x512:uint16", "640x512:int16be", "320x240:float32le": the type is
// int8, uint8, int16, uint16, int32, uint32, float32 or float64, with "le"
// (the default) or "be" for the byte order. None for any other text.
std::optional<RawLayout> ParseRawLayout(const QString &text);

// A headerless raw file: its size must be a whole number of frames. Each
// sample goes through the transform (--scale/--offset).
class HeadlessRawReader : public MatrixReader
{
public:
    // Throws Failure.
    HeadlessRawReader(const QString &path, const RawLayout &layout, const ValueTransform &transform);

    int frameCount() const override { return int(m_frames); }
    TemperatureMatrix frame(int index) override;

private:
    QFile m_file;
    RawLayout m_layout;
    ValueTransform m_transform;
    qint64 m_frameBytes = 0;
    qint64 m_frames = 0;
};
