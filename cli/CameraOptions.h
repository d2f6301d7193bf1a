#pragma once

#include "cli/CommandLine.h"
#include "formats/CameraReader.h"
#include "formats/HeadlessRawReader.h"

#include <QList>
#include <memory>
#include <optional>

// How import and export read their inputs beyond a matrix file's own
// content: a headerless raw layout (--raw), the camera's parameters set for
// the whole run (--emissivity ...), and --scale/--offset.
struct MatrixInput {
    ValueTransform transform;
    std::optional<RawLayout> raw;
    CameraCorrections camera;
};

// --emissivity, --distance, --reflected, --atmosphere, --humidity,
// --window, --window-temperature: one for each key of kCameraParameterKeys.
QList<QCommandLineOption> CameraParameterOptions();
// --raw WxH:TYPE.
QCommandLineOption RawLayoutOption();

// The parameters and the layout given; refused when malformed or out of range.
MatrixInput MatrixInputArgument(const CommandLine &commandLine, const ValueTransform &transform);

// Opens an input as the command line asks. Throws Failure.
std::unique_ptr<MatrixReader> OpenMatrixInput(const QString &path, const MatrixInput &input);
