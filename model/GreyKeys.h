#pragma once

#include "model/PixelReader.h"

#include <QImage>
#include <array>
#include <cstdint>

// Reads a picture's pixels as keys: the grey level 0..255 of a grey pixel,
// kNotGrey for any other (PixelReader decides both).
class GreyKeys
{
public:
    explicit GreyKeys(const QImage &image);

    // The keys of the pixels x..x+width-1 of row y.
    void row(int y, int x, int width, uint16_t *keys) const;

    // The same pixels mapped through a table indexed by key.
    template <class Value>
    void mapRow(int y, int x, int width, const std::array<Value, kKeyCount> &byKey, Value *out) const
    {
        m_reader.mapColours(y, width, Contiguous{x}, out, [&byKey](QRgb colour) { return byKey[KeyOf(colour)]; });
    }

    // For an indexed picture the key of every index; null otherwise.
    const std::array<uint16_t, kIndexes> *indexKeys() const { return m_reader.isIndexed() ? &m_indexKeys : nullptr; }
    const PixelReader &reader() const { return m_reader; }
    const QImage &image() const { return m_reader.image(); }

private:
    PixelReader m_reader;
    std::array<uint16_t, kIndexes> m_indexKeys{};
};
