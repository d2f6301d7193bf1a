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
};

// Opens a matrix file; the format follows the extension (.npy, .tif/.tiff,
// .png), any other file is read as a text matrix. Throws Failure.
std::unique_ptr<MatrixReader> OpenMatrixFile(const QString &path, const ValueTransform &transform);

// The same, a camera's file (recognised by its first bytes, whatever its
// name) read with the corrections of the command line.
struct CameraCorrections;
std::unique_ptr<MatrixReader> OpenMatrixFile(const QString &path, const ValueTransform &transform,
                                             const CameraCorrections &corrections);

// The formats OpenMatrixFile reads, one German line each, for the help.
QStringList MatrixFormatDescriptions();
