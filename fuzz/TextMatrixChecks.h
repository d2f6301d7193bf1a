#pragma once

// What a text matrix the reader accepts promises: frames of one size whose
// values are temperatures or NaN, and written back as a plain
// comma-separated file (a label column marking the frames after the first)
// the same frames, value for value. The fuzz target and the regression
// test hold every input to it.
// Header-only so that the normal test build can use it without the fuzz tree.

#include "formats/TextMatrix.h"
#include "model/Failure.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstring>
#include <optional>

namespace TextMatrixChecks {

inline std::optional<TextMatrix> Read(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        return ReadTextMatrix(buffer, ValueTransform{});
    } catch (const Failure &) {
        return std::nullopt;
    }
}

inline QByteArray WrittenBack(const TextMatrix &matrix)
{
    QByteArray text;
    for (int f = 0; f < matrix.frameCount(); ++f) {
        const TemperatureMatrix frame = matrix.frame(f);
        for (int y = 0; y < frame.height(); ++y) {
            if (y == 0 && f > 0)
                text += "Frame " + QByteArray::number(f + 1);
            for (int x = 0; x < frame.width(); ++x) {
                text += ',';
                // NaN spelled out: empty cells at the end of every row
                // would read as a separator after the last value.
                text += std::isnan(frame.row(y)[x]) ? QByteArray("NaN")
                                                    : QByteArray::number(double(frame.row(y)[x]), 'g', 9);
            }
            text += '\n';
        }
    }
    return text;
}

inline bool SameValue(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

inline QString CheckMatrix(const TextMatrix &matrix)
{
    if (matrix.frameCount() < 1 || matrix.width < 1 || matrix.frameHeight < 1)
        return QStringLiteral("%1 frames of %2 x %3").arg(matrix.frameCount()).arg(matrix.width).arg(matrix.frameHeight);
    for (int f = 0; f < matrix.frameCount(); ++f) {
        const TemperatureMatrix frame = matrix.frame(f);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (std::isinf(frame.row(y)[x]))
                    return QStringLiteral("an infinite value in frame %1 at %2,%3").arg(f).arg(x).arg(y);
    }
    const QByteArray text = WrittenBack(matrix);
    const std::optional<TextMatrix> again = Read(text);
    if (!again)
        return QStringLiteral("the matrix written back does not read: %1").arg(QString::fromLatin1(text.left(200)));
    if (again->frameCount() != matrix.frameCount() || again->width != matrix.width
        || again->frameHeight != matrix.frameHeight)
        return QStringLiteral("written back, %1 frames of %2 x %3 read as %4 of %5 x %6")
            .arg(matrix.frameCount())
            .arg(matrix.width)
            .arg(matrix.frameHeight)
            .arg(again->frameCount())
            .arg(again->width)
            .arg(again->frameHeight);
    for (int f = 0; f < matrix.frameCount(); ++f) {
        const TemperatureMatrix before = matrix.frame(f);
        const TemperatureMatrix after = again->frame(f);
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (!SameValue(before.row(y)[x], after.row(y)[x]))
                    return QStringLiteral("frame %1 at %2,%3: %4 written back reads %5")
                        .arg(f)
                        .arg(x)
                        .arg(y)
                        .arg(double(before.row(y)[x]))
                        .arg(double(after.row(y)[x]));
    }
    return QString();
}


// The problem with what the reader makes of the bytes; empty when there is
// none (a failure to read is none).
inline QString CheckRead(const QByteArray &bytes)
{
    const std::optional<TextMatrix> matrix = Read(bytes);
    return matrix ? CheckMatrix(*matrix) : QString();
}

} // namespace TextMatrixChecks
