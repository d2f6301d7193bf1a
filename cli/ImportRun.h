#pragma once

#include "analysis/LevelScale.h"
#include "analysis/TableBuilder.h"
#include "analysis/ValueTransform.h"
#include "cli/CameraOptions.h"

#include <QString>
#include <QStringList>
#include <optional>

// Which frames of a file with several become pictures.
struct FrameChoice
{
    enum class Kind { First, One, All };
    Kind kind = Kind::First;
    int number = 1;   // for Kind::One, from 1
};

// The value of --frame that chooses every frame: "all".
QString AllFramesWord();

// What `import` was asked to do, the command line checked.
struct ImportRequest
{
    QStringList inputs;
    QString output;   // the .bmp, or the folder when the run makes several pictures
    QString table;                // the one table of all pictures
    bool tablePerPicture = false; // --mask-each: each its own, beside it (PictureTablePath)
    std::optional<TemperatureRange> range;   // --min/--max
    EntryFormat format;
    bool decimalsGiven = false;
    MatrixInput input;   // --scale/--offset, --raw and the camera's parameters
    FrameChoice frames;
    bool force = false;
    int jobs = 1;
    // The output names a folder: an existing one, or a name ending in "/".
    bool outputIsFolder = false;

    // Several inputs, every frame, or a folder named: the output is a folder.
    bool makesFolder() const
    {
        return inputs.size() > 1 || frames.kind == FrameChoice::Kind::All || outputIsFolder;
    }
};

// The bitmap a frame of an input becomes: in the folder, the input's base
// name, with the frame's number (from 1) when every frame is taken.
QString PictureOutput(const ImportRequest &request, const QString &input, int frame);

// Reads every input, writes its pictures and the one table (or each
// picture's own), all or nothing; prints what it did. Returns the exit code.
int RunImport(const ImportRequest &request);
