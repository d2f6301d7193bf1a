#pragma once

#include "analysis/TemperatureMatrix.h"
#include "analysis/ValueTransform.h"

#include <QString>
#include <QStringList>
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
};

// Opens a matrix file; the format follows the extension (.npy, .tif/.tiff,
// .png), any other file is read as a text matrix. Throws Failure.
std::unique_ptr<MatrixReader> OpenMatrixFile(const QString &path, const ValueTransform &transform);

// The formats OpenMatrixFile reads, one German line each, for the help.
QStringList MatrixFormatDescriptions();
