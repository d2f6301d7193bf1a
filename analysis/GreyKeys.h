#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

// Reads a picture's pixels as temperature keys: the grey level 0..255 of a
// grey pixel (red = green = blue, as the probe reads it), 256 for any other.
class GreyKeys
{
public:
    explicit GreyKeys(const QImage &image);

    // The keys of the pixels x..x+width-1 of row y.
    void row(int y, int x, int width, uint16_t *keys) const;

    // The same pixels mapped through a table indexed by key, in one pass
    // for an indexed picture.
    template <class Value>
    void mapRow(int y, int x, int width, const std::array<Value, 257> &byKey, Value *out) const
    {
        if (!m_indexed) {
            std::vector<uint16_t> keys(static_cast<size_t>(width));
            row(y, x, width, keys.data());
            for (int i = 0; i < width; ++i)
                out[i] = byKey[keys[size_t(i)]];
            return;
        }
        std::array<Value, 256> byIndex;
        for (size_t index = 0; index < 256; ++index)
            byIndex[index] = byKey[m_indexKeys[index]];
        const uchar *line = m_image.constScanLine(y) + x;
        for (int i = 0; i < width; ++i)
            out[i] = byIndex[line[i]];
    }

    // For an 8-bit indexed picture the key of every index, its colour read
    // as the pixel read-out reads it; null otherwise.
    const std::array<uint16_t, 256> *indexKeys() const { return m_indexed ? &m_indexKeys : nullptr; }
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
    bool m_indexed = false;
    std::array<uint16_t, 256> m_indexKeys{};
};

// The key of one colour.
inline uint16_t KeyOf(QRgb colour)
{
    const int red = qRed(colour);
    return red == qGreen(colour) && red == qBlue(colour) ? uint16_t(red) : uint16_t(256);
}
