#pragma once

#include "formats/CameraSidecar.h"
#include "formats/FffFile.h"
#include "formats/MatrixReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <vector>

// The parameters the command line sets for a whole run, overriding what
// each camera file recorded.
struct CameraCorrections {
    CameraParameters values;
    QStringList keys; // the keys of kCameraParameterKeys that were set

    CameraParameters appliedTo(const CameraParameters &recorded) const;
};

// A file a thermal camera wrote: a radiometric JPEG, one FFF frame (.fff)
// or a sequence of them (.seq), in either byte order. Each frame's raw
// values become temperatures through the camera's own constants and its
// recorded conditions, corrected where the command line says so.
class CameraReader : public MatrixReader
{
public:
    // `path` as named on the command line; throws Failure.
    CameraReader(const QString &path, const CameraCorrections &corrections);
    // The file a device holds from its first byte, `name` standing for it: a
    // file's frames are mapped, not read ahead; the device may go once the
    // reader is made.
    CameraReader(QIODevice &device, const QString &name, const CameraCorrections &corrections);
    // The same from a file's bytes; `name` stands for the file.
    CameraReader(const QByteArray &bytes, const QString &name, const CameraCorrections &corrections);

    int frameCount() const override { return int(m_frames.size()); }
    TemperatureMatrix frame(int index) override;

    // What the camera recorded for frame `index` and what was used.
    CameraParticulars particulars(int index) const;
    const FffFrameInfo &frameInfo(int index) const { return m_frames[size_t(index)]; }
    // Where the frame's block starts in the file (or in a JPEG's joined segments).
    qsizetype frameStart(int index) const { return m_starts[size_t(index)]; }

private:
    void openJpeg(const QByteArray &jpeg);
    // The frames of an FFF file or sequence in m_bytes.
    void readFrames(qsizetype size);
    // The same, the bytes kept in m_bytes first.
    void readFrames(const QByteArray &bytes);
    const char *blockOf(int index) const { return m_bytes.get() + m_starts[size_t(index)]; }

    QString m_path;
    CameraCorrections m_corrections;
    std::shared_ptr<const char> m_bytes;
    std::vector<qsizetype> m_starts;
    std::vector<FffFrameInfo> m_frames;
};

// Whether a file's first bytes are those of a camera's file: a JPEG or an
// FFF block. (A JPEG without a camera's data is then refused by the reader,
// since no other reader takes it.)
bool IsCameraFileStart(QByteArrayView head);
// The same for a file; false for one that cannot be read.
bool IsCameraFile(const QString &path);

// Why a parameter's value (in the units of CameraParameters) cannot be
// used by the model; empty where it can.
QString CameraParameterProblem(const char *key, double value);

// The failure for a JPEG without the camera's segments.
Failure NoCameraData();
