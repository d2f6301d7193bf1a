#include "formats/MatrixReader.h"

#include "formats/MatrixFormats.h"
#include "model/Failure.h"
#include "model/IoFailure.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A reader and the file it reads, which it outlives by not a moment.
class ReaderOfFile : public MatrixReader
{
public:
    ReaderOfFile(std::unique_ptr<QFile> file, std::unique_ptr<MatrixReader> reader)
        : m_file(std::move(file)), m_reader(std::move(reader))
    {
    }
    int frameCount() const override { return m_reader->frameCount(); }
    TemperatureMatrix frame(int index) override { return m_reader->frame(index); }

private:
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<MatrixReader> m_reader;
};

} // namespace

std::unique_ptr<MatrixReader> OpenMatrixDevice(QIODevice &device, const QString &name, const ValueTransform &transform)
{
    const MatrixFormat *format = MatrixFormatOf(device.peek(kMatrixProbeBytes), name);
    if (!format)
        throw UnknownMatrixFormat();
    return format->open(device, transform);
}

std::unique_ptr<MatrixReader> OpenMatrixFile(const QString &path, const ValueTransform &transform)
{
    if (QFileInfo(path).isDir())
        throw FolderNotFile();
    auto file = std::make_unique<QFile>(path);
    RequireIoSuccess([&file] { return file->open(QIODevice::ReadOnly); });
    std::unique_ptr<MatrixReader> reader = OpenMatrixDevice(*file, path, transform);
    return std::make_unique<ReaderOfFile>(std::move(file), std::move(reader));
}
