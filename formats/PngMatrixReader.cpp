#include "formats/PngMatrixReader.h"

#include "formats/SampleConversion.h"
#include "model/Failure.h"

#include <QIODevice>
#include <QImage>
#include <QImageReader>

TemperatureMatrix ReadPngMatrix(QIODevice &device, const ValueTransform &transform)
{
    // The reader's own cap (256 MB) would refuse pictures the float matrix
    // holds anyway; set once, before any thread reads.
    static const bool raised = (QImageReader::setAllocationLimit(2048), true);
    Q_UNUSED(raised);
    QImageReader reader(&device, "PNG");
    const QImage image = reader.read();
    if (image.isNull())
        throw Failure(QStringLiteral("Keine lesbare PNG-Datei"));
    const bool sixteen = image.format() == QImage::Format_Grayscale16;
    if (!sixteen && image.format() != QImage::Format_Grayscale8)
        throw Failure(QStringLiteral("Das PNG ist kein Graustufenbild mit einem Kanal"));
    auto rows = std::make_shared<FloatRows>(image.width(), image.height());
    float *values = rows->append(image.height());
    // QImage keeps its rows in this machine's byte order.
    const SampleType type = sixteen ? SampleType::UInt16 : SampleType::UInt8;
    for (int y = 0; y < image.height(); ++y)
        ConvertSamples(reinterpret_cast<const char *>(image.constScanLine(y)), image.width(), type, false, transform,
                       values + qsizetype(y) * image.width());
    return TemperatureMatrix(rows);
}
