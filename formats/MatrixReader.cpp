/*
 * Opens matrix files by looking at their first bytes and passing the device on to the reader of
 * the format found. The versions for a path open the file, go through the same choice and then
 * give the file to the reader to keep; those without corrections pass default ones.
 */
#include "formats/MatrixReader.h"

#include "analysis/GermanLocale.h"
#include "formats/CameraReader.h"
#include "formats/MatrixFormats.h"
#include "model/Failure.h"
#include "model/IoFailure.h"

#include <QFile>
#include <QFileInfo>

std::unique_ptr<MatrixReader> OpenMatrixDevice(QIODevice &device, const QString &name, const ValueTransform &transform,
                                               const CameraCorrections &corrections)
{
    // Peeked, not read: the reader chosen must still find the device at its first byte.
    const MatrixFormat *format = MatrixFormatOf(device.peek(kMatrixProbeBytes), name);
    if (!format)
        throw UnknownMatrixFormat();
    return format->open(device, name, transform, corrections);
}

std::unique_ptr<MatrixReader> OpenMatrixDevice(QIODevice &device, const QString &name, const ValueTransform &transform)
{
    return OpenMatrixDevice(device, name, transform, CameraCorrections());
}

std::unique_ptr<MatrixReader> OpenMatrixFile(const QString &path, const ValueTransform &transform,
                                             const CameraCorrections &corrections)
{
    if (QFileInfo(path).isDir())
        throw FolderNotFile();
    auto file = std::make_unique<QFile>(path);
    RequireIoSuccess([&file] { return file->open(QIODevice::ReadOnly); });
    std::unique_ptr<MatrixReader> reader = OpenMatrixDevice(*file, path, transform, corrections);
    // Only the ownership moves; the QFile stays where it is on the heap, so a reference the reader
    // took to it remains valid. Had opening thrown, the file would have been closed by its local
    // owner.
    reader->keepDevice(std::move(file));
    return reader;
}

std::unique_ptr<MatrixReader> OpenMatrixFile(const QString &path, const ValueTransform &transform)
{
    return OpenMatrixFile(path, transform, CameraCorrections());
}

Failure NoSuchFrame(int frameCount, int number)
{
    return Failure(QStringLiteral("Die Datei hat %1, Bild %2 gibt es nicht")
                       .arg(Counted(frameCount, QStringLiteral("Bild"), QStringLiteral("Bilder")))
                       .arg(number));
}
