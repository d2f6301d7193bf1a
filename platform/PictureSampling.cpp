#include "platform/PictureSampling.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace {

QImage::Format DisplayFormat(const QImage &source)
{
    return source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

std::array<QRgb, 256> DisplayColors(const QImage &source, QImage::Format format)
{
    std::array<QRgb, 256> colors;
    for (int i = 0; i < 256; ++i) {
        const QRgb color = IndexedColor(source, i);
        colors[static_cast<size_t>(i)] = format == QImage::Format_RGB32 ? (color | 0xFF000000u) : qPremultiply(color);
    }
    return colors;
}

// The pixels of an Indexed8 picture at the given rows and columns, looked
// up in the colour table in the same pass.
QImage IndexedToDisplay(const QImage &source, const std::vector<int> &rows, const std::vector<int> &columns)
{
    const QImage::Format format = DisplayFormat(source);
    const std::array<QRgb, 256> colors = DisplayColors(source, format);
    const size_t width = columns.size();
    QImage result(static_cast<int>(width), static_cast<int>(rows.size()), format);
    for (size_t y = 0; y < rows.size(); ++y) {
        const uchar *from = source.constScanLine(rows[y]);
        auto *target = reinterpret_cast<QRgb *>(result.scanLine(static_cast<int>(y)));
        for (size_t x = 0; x < width; ++x)
            target[x] = colors[from[columns[x]]];
    }
    return result;
}

// The sampled pixels, still in the source's own format and colour table.
QImage GatherPixels(const QImage &source, const std::vector<int> &rows, const std::vector<int> &columns)
{
    const QSize size(static_cast<int>(columns.size()), static_cast<int>(rows.size()));
    if (source.depth() < 8) {
        // Pixels packed below a byte: gather their indexes one by one.
        QImage gathered(size, QImage::Format_Indexed8);
        gathered.setColorTable(source.colorTable());
        for (int y = 0; y < size.height(); ++y) {
            uchar *target = gathered.scanLine(y);
            for (int x = 0; x < size.width(); ++x)
                target[x] = static_cast<uchar>(
                    source.pixelIndex(columns[static_cast<size_t>(x)], rows[static_cast<size_t>(y)]));
        }
        return gathered;
    }

    QImage gathered(size, source.format());
    gathered.setColorTable(source.colorTable());
    const int bytes = source.depth() / 8;
    for (int y = 0; y < size.height(); ++y) {
        const uchar *from = source.constScanLine(rows[static_cast<size_t>(y)]);
        uchar *target = gathered.scanLine(y);
        if (bytes == 1) {
            for (int x = 0; x < size.width(); ++x)
                target[x] = from[columns[static_cast<size_t>(x)]];
        } else {
            for (int x = 0; x < size.width(); ++x)
                std::memcpy(target + x * bytes, from + columns[static_cast<size_t>(x)] * bytes,
                            static_cast<size_t>(bytes));
        }
    }
    return gathered;
}

std::vector<int> Sequence(int count)
{
    std::vector<int> indexes(static_cast<size_t>(count));
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

} // namespace

bool PaintsAsCopy(const QImage &image)
{
    return image.format() == DisplayFormat(image);
}

QRgb IndexedColor(const QImage &indexed, int index)
{
    if (indexed.colorCount() == 0)
        return qRgb(index, index, index);
    return index < indexed.colorCount() ? indexed.color(index) : qRgb(0, 0, 0);
}

std::vector<int> SourceIndexes(const ShownToSource &toSource, int first, int count, int sourceLength)
{
    std::vector<int> indexes(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        indexes[static_cast<size_t>(i)] = std::clamp<int>(toSource(first + i), 0, std::max(sourceLength - 1, 0));
    return indexes;
}

QImage SampledArea(const QImage &source, const std::vector<int> &rows, const std::vector<int> &columns)
{
    if (source.isNull() || rows.empty() || columns.empty())
        return QImage();
    if (source.format() == QImage::Format_Indexed8)
        return IndexedToDisplay(source, rows, columns);
    const QImage gathered = GatherPixels(source, rows, columns);
    if (gathered.format() == QImage::Format_Indexed8)   // indexes gathered from fewer bits per pixel
        return IndexedToDisplay(gathered, Sequence(gathered.height()), Sequence(gathered.width()));
    // Qt's converters for the other formats are direct enough.
    return gathered.convertToFormat(DisplayFormat(source));
}
