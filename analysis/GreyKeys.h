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

    // For an 8-bit indexed picture the key of every index (an index beyond
    // the colour table reads as black); null otherwise.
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
