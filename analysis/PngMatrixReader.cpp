/*
 * Loads a PNG with one grey channel of 8 or 16 bits and passes each grey value through the
 * transform into a float matrix. Decoding and the format check come first and throw before the
 * float store is created.
 */
#include "analysis/PngMatrixReader.h"

#include "model/Failure.h"
#include "model/IoFailure.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

TemperatureMatrix ReadPngMatrix(const QString &path, const ValueTransform &transform)
{
    QFile file(path);
    RequireIoSuccess([&file] { return file.open(QIODevice::ReadOnly); });
    // The reader's own cap (256 MB) would refuse pictures the float matrix
    // holds anyway; set once, before any thread reads.
    static const bool raised = (QImageReader::setAllocationLimit(2048), true);
    // The variable exists only for its initialiser, which runs on the first call.
    Q_UNUSED(raised);
    QImageReader reader(&file, "png");
    const QImage image = reader.read();
    if (image.isNull())
        throw Failure(QStringLiteral("Keine lesbare PNG-Datei"));
    const bool sixteen = image.format() == QImage::Format_Grayscale16;
    if (!sixteen && image.format() != QImage::Format_Grayscale8)
        throw Failure(QStringLiteral("Das PNG ist kein Graustufenbild mit einem Kanal"));
    auto rows = std::make_shared<FloatRows>(image.width(), image.height());
    // One call makes room for the whole picture, whose rows then follow each other without gaps.
    // The image's own lines may be padded, so each is fetched by constScanLine.
    float *values = rows->append(image.height());
    for (int y = 0; y < image.height(); ++y) {
        // The row number is widened before multiplying, so the offset is not computed in int.
        float *out = values + qsizetype(y) * image.width();
        if (sixteen) {
            const auto *line = reinterpret_cast<const quint16 *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out[x] = transform(line[x]);
        } else {
            const uchar *line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                out[x] = transform(line[x]);
        }
    }
    return TemperatureMatrix(rows);
}
