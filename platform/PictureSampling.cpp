/*
 * Builds display-format images from chosen rows and columns of a picture. SourceIndexes() turns a
 * run of shown coordinates into source coordinates, and SampledArea() reads the pixels where the
 * listed rows and columns cross. The lists must lie within the source: SourceIndexes() clamps
 * them, and SampledArea() passes them on unchecked.
 */
#include "platform/PictureSampling.h"

#include "model/PixelReader.h"

#include <algorithm>
#include <array>

namespace {

QImage::Format DisplayFormat(const QImage &source)
{
    return source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

// A colour as the display format holds it.
QRgb ToDisplay(QRgb colour, QImage::Format format)
{
    // RGB32 wants its top byte set to 0xFF; the other format wants the channels scaled by alpha,
    // so 0x80FF0000 becomes 0x80800000.
    return format == QImage::Format_RGB32 ? (colour | 0xFF000000u) : qPremultiply(colour);
}

} // namespace

bool PaintsAsCopy(const QImage &image)
{
    return image.format() == DisplayFormat(image);
}

std::vector<int> SourceIndexes(const ShownToSource &toSource, int first, int count, int sourceLength)
{
    std::vector<int> indexes(static_cast<size_t>(std::max(count, 0)));
    // For a side of 4, rule results -1, 2 and 9 become 0, 2 and 3. A side of 0 keeps the upper
    // bound at 0, since std::clamp needs bounds in order.
    for (int i = 0; i < count; ++i)
        indexes[static_cast<size_t>(i)] = std::clamp<int>(toSource(first + i), 0, std::max(sourceLength - 1, 0));
    return indexes;
}

QImage SampledArea(const QImage &source, const std::vector<int> &rows, const std::vector<int> &columns)
{
    if (source.isNull() || rows.empty() || columns.empty())
        return QImage();
    const QImage::Format format = DisplayFormat(source);
    const PixelReader reader(source);
    const int width = static_cast<int>(columns.size());
    // Starts uninitialised; the loops below fill every row. Both display formats take 32 bits a
    // pixel, which lets a row be written as QRgb values.
    QImage result(width, static_cast<int>(rows.size()), format);
    const Listed sampled{columns.data()};
    if (reader.isIndexed()) {
        // Each index is looked up in the colour table once, not per pixel.
        std::array<QRgb, kIndexes> byIndex;
        for (size_t index = 0; index < byIndex.size(); ++index)
            byIndex[index] = ToDisplay(reader.indexColours()[index], format);
        for (size_t y = 0; y < rows.size(); ++y)
            reader.mapIndexes(rows[y], width, sampled, byIndex,
                              reinterpret_cast<QRgb *>(result.scanLine(static_cast<int>(y))));
        return result;
    }
    for (size_t y = 0; y < rows.size(); ++y)
        reader.mapColours(rows[y], width, sampled, reinterpret_cast<QRgb *>(result.scanLine(static_cast<int>(y))),
                          [format](QRgb colour) { return ToDisplay(colour, format); });
    return result;
}
