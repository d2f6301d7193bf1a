#pragma once

#include "model/ColorValue.h"
#include "model/GreyLevels.h"

#include <QImage>
#include <array>
#include <cstdint>

struct Picture;

// What a pixel of a picture is, decided here for every pixel format and
// nowhere else: the viewer's probe and drawing and every computation of
// the tool read pixels through this.

// A grey colour has equal red, green and blue; alpha plays no part.
constexpr bool IsGrey(QRgb colour)
{
    return qRed(colour) == qGreen(colour) && qRed(colour) == qBlue(colour);
}

// The key of a colour: its grey level when grey, kNotGrey otherwise.
constexpr uint16_t KeyOf(QRgb colour)
{
    return IsGrey(colour) ? uint16_t(qRed(colour)) : kNotGrey;
}

// Reads the pixels of one picture. Colours come with their alpha as stored,
// premultiplied formats with the alpha undone.
class PixelReader
{
public:
    explicit PixelReader(const QImage &image);

    const QImage &image() const { return m_image; }

    // Indexed8, Mono and MonoLSB pictures: pixels are indexes into a table.
    bool isIndexed() const { return m_indexed; }
    // The colour of every index: its colour-table entry; black past the end
    // of the table; grey level `index` when the picture has no table at
    // all. Only for indexed pictures.
    const std::array<QRgb, kIndexes> &indexColours() const { return m_indexColours; }

    // The colour of pixel (x, y), which must lie inside the picture, read
    // without building the table of index colours.
    static QRgb colourAt(const QImage &image, int x, int y);

    // The indexes of the pixels x..x+count-1 of row y of an indexed picture:
    // a pointer into the picture itself where it holds a byte per pixel,
    // otherwise `scratch` (room for count bytes) filled with them.
    const uchar *indexRow(int y, int x, int count, uchar *scratch) const;

    // The pixels of row y in the columns `column(0)`..`column(count - 1)`,
    // each colour passed through `convert` into `out`.
    template <class Column, class Out, class Convert>
    void mapColours(int y, int count, Column column, Out *out, Convert convert) const;

    // For an indexed picture: the same pixels looked up in a table by index,
    // one lookup per pixel.
    template <class Column, class Out>
    void mapIndexes(int y, int count, Column column, const std::array<Out, kIndexes> &byIndex, Out *out) const;

private:
    static int monoIndex(QImage::Format format, const uchar *line, int x)
    {
        return format == QImage::Format_MonoLSB ? (line[x >> 3] >> (x & 7)) & 1 : (line[x >> 3] >> (7 - (x & 7))) & 1;
    }

    QImage m_image;
    bool m_indexed = false;
    std::array<QRgb, kIndexes> m_indexColours{};
};

// The column rules of mapColours and mapIndexes: x, x+1, ...; or a list.
struct Contiguous
{
    int first;
    int operator()(int i) const { return first + i; }
};
struct Listed
{
    const int *columns;
    int operator()(int i) const { return columns[i]; }
};

template <class Column, class Out>
void PixelReader::mapIndexes(int y, int count, Column column, const std::array<Out, kIndexes> &byIndex, Out *out) const
{
    const uchar *line = m_image.constScanLine(y);
    if (m_image.format() == QImage::Format_Indexed8) {
        for (int i = 0; i < count; ++i)
            out[i] = byIndex[line[column(i)]];
        return;
    }
    for (int i = 0; i < count; ++i)
        out[i] = byIndex[size_t(monoIndex(m_image.format(), line, column(i)))];
}

template <class Column, class Out, class Convert>
void PixelReader::mapColours(int y, int count, Column column, Out *out, Convert convert) const
{
    const uchar *line = m_image.constScanLine(y);
    switch (m_image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: {
        std::array<Out, kIndexes> byIndex;
        for (size_t index = 0; index < kIndexes; ++index)
            byIndex[index] = convert(m_indexColours[index]);
        mapIndexes(y, count, column, byIndex, out);
        return;
    }
    case QImage::Format_RGB888:
        for (int i = 0; i < count; ++i) {
            const uchar *pixel = line + 3 * column(i);
            out[i] = convert(qRgb(pixel[0], pixel[1], pixel[2]));
        }
        return;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: {
        const auto *pixels = reinterpret_cast<const QRgb *>(line);
        for (int i = 0; i < count; ++i)
            out[i] = convert(pixels[column(i)]);
        return;
    }
    default:
        for (int i = 0; i < count; ++i)
            out[i] = convert(colourAt(m_image, column(i), y));
        return;
    }
}

// The colour value of pixel (x, y) of a picture's bitmap, alpha left out;
// kOutsideBitmap for a point outside the bitmap. Throws Failure when the
// picture holds no bitmap.
uint32_t ReadColorValue(const Picture &picture, int32_t x, int32_t y);
