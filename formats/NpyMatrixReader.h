#pragma once

#include "formats/GuardedMapping.h"
#include "formats/MatrixReader.h"
#include "formats/SampleConversion.h"

#include <QIODevice>
#include <memory>
#include <vector>

// NumPy's .npy format (versions 1 to 3): a 2-D array (height, width) is
// one picture, a 3-D array (frames, height, width) several; float32,
// float64 and 8-, 16- and 32-bit integers of either byte order, in C or
// Fortran order. Float32 in this machine's byte order and C order under the
// identity transform is mapped from a file (GuardedMapping) or shared
// with a buffer; anything else is read a piece at a time, and a
// Fortran-order array in a pass over it for as many frames as a batch
// holds.
class NpyMatrixReader : public MatrixReader
{
public:
    // Reads the header from the device, which holds the file from its
    // first byte and outlives the reader. Throws Failure for no such array.
    NpyMatrixReader(QIODevice &device, const ValueTransform &transform);

    int frameCount() const override { return int(m_frames); }
    TemperatureMatrix frame(int index) override;
    void requireIntact() override;
    std::function<void()> intactCheck() const override;

private:
    void readHeader();
    TemperatureMatrix fortranFrame(qint64 index);
    void readFortranBatch(qint64 first);

    QIODevice &m_device;
    ValueTransform m_transform;
    SampleType m_type = SampleType::Float32;
    bool m_swapBytes = false;
    bool m_fortranOrder = false;
    qint64 m_frames = 1;
    qint64 m_height = 0;
    qint64 m_width = 0;
    qint64 m_dataStart = 0;
    // Frames of a Fortran-order array gathered ahead, from m_batchStart.
    std::vector<std::shared_ptr<FloatRows>> m_batch;
    qint64 m_batchStart = 0;
    HandedOutMappings m_handedOut;
};
