#pragma once

#include "analysis/TemperatureMatrix.h"
#include "analysis/ValueTransform.h"
#include "model/Failure.h"

#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

// A file of temperature matrices: one picture or several frames.
class MatrixReader
{
public:
    virtual ~MatrixReader() = default;
    virtual int frameCount() const = 0;
    // The frame `index` (from 0) with the transform applied; frames are
    // asked for in ascending order. Throws Failure.
    virtual TemperatureMatrix frame(int index) = 0;
    // What of the file is part of no frame, in German for the import's
    // summary; empty when nothing is left out.
    virtual QString leftOut() const { return QString(); }
    // Throws Failure when the file lost bytes the frames handed out since
    // the last call were read from while they were used: to be called when
    // done with a frame, before anything made of it is kept.
    virtual void requireIntact() {}
    // The check requireIntact() would make now of the frames handed out
    // since its last call, to run later, when they are used after the
    // reader went: throws as requireIntact() would then.
    virtual std::function<void()> intactCheck() const { return [] {}; }

    // Keeps the device the reader reads from open for as long as the
    // reader lives: it goes after every part of the reader.
    void keepDevice(std::unique_ptr<QIODevice> device) { m_device = std::move(device); }

private:
    std::unique_ptr<QIODevice> m_device;
};

// Opens the matrices of a file that the device, open for reading and at
// its start, holds from its first byte: a file, or the bytes of a picture embedded in
// another (a QBuffer). The format is chosen by MatrixFormatOf, `name`
// giving the extension; the device must stay open while the reader is
// used. Throws Failure, for a file of no known format too.
std::unique_ptr<MatrixReader> OpenMatrixDevice(QIODevice &device, const QString &name, const ValueTransform &transform);

// The same for a file on disk, which the reader keeps open (keepDevice).
// Throws Failure.
std::unique_ptr<MatrixReader> OpenMatrixFile(const QString &path, const ValueTransform &transform);

// Both again, a camera's file read with the corrections of the command line
// (formats/CameraReader.h); the other formats pass them by.
struct CameraCorrections;
std::unique_ptr<MatrixReader> OpenMatrixDevice(QIODevice &device, const QString &name, const ValueTransform &transform,
                                               const CameraCorrections &corrections);
std::unique_ptr<MatrixReader> OpenMatrixFile(const QString &path, const ValueTransform &transform,
                                             const CameraCorrections &corrections);

// A frame asked for that the file does not have (`number` from 1).
Failure NoSuchFrame(int frameCount, int number);
