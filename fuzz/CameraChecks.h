#pragma once

// What the camera reader promises for any bytes it accepts: at least one
// frame; for an FFF file or sequence, frames that follow one another to the
// end, each read again from its own bytes alone to the same size; frame
// numbers that agree; and temperatures of the size the record states that
// are finite or none. A refusal is a Failure. The fuzz target and the
// regression test hold every input to it.
// Header-only so that the normal test build can use it without the fuzz tree.

#include "formats/CameraReader.h"
#include "formats/RadiometricJpeg.h"
#include "model/Failure.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <memory>

namespace CameraChecks {

inline QString CheckRead(const QByteArray &bytes)
{
    std::unique_ptr<CameraReader> reader;
    try {
        reader = std::make_unique<CameraReader>(bytes, QStringLiteral("fuzz"), CameraCorrections());
    } catch (const Failure &) {
        return QString();
    }
    if (reader->frameCount() < 1)
        return QStringLiteral("accepted without a frame");
    for (int i = 0; i < reader->frameCount(); ++i) {
        const FffFrameInfo &info = reader->frameInfo(i);
        if (!IsJpegStart(bytes.constData(), bytes.size())) {
            // Frames follow one another to the end, and each one's own bytes
            // tell what the whole file told.
            const qsizetype end = i + 1 < reader->frameCount() ? reader->frameStart(i + 1) : bytes.size();
            if (reader->frameStart(i) + info.length != end)
                return QStringLiteral("frame %1 does not end where the next begins").arg(i);
            FffFrameInfo again;
            try {
                again = ReadFffFrameInfo(bytes.constData() + reader->frameStart(i), info.length);
            } catch (const Failure &failure) {
                return QStringLiteral("frame %1 read alone: %2").arg(i).arg(failure.message());
            }
            if (again.width != info.width || again.height != info.height || again.length != info.length)
                return QStringLiteral("frame %1 read alone differs").arg(i);
        }
        if (reader->particulars(i).frame != i + 1 || reader->particulars(i).frames != reader->frameCount())
            return QStringLiteral("frame numbers do not agree");
        TemperatureMatrix matrix;
        try {
            matrix = reader->frame(i);
        } catch (const Failure &) {
            continue;
        }
        if (matrix.width() != info.width || matrix.height() != info.height)
            return QStringLiteral("frame %1 is %2 x %3, its record says %4 x %5")
                .arg(i)
                .arg(matrix.width())
                .arg(matrix.height())
                .arg(info.width)
                .arg(info.height);
        for (int y = 0; y < matrix.height(); ++y)
            for (int x = 0; x < matrix.width(); ++x) {
                const float value = matrix.row(y)[x];
                if (!HasTemperature(value) && !std::isnan(value))
                    return QStringLiteral("pixel (%1, %2) is infinite").arg(x).arg(y);
            }
    }
    return QString();
}

} // namespace CameraChecks
