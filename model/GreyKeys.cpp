/*
 * Maps a row's pixels to keys: indexed pictures use a key table the constructor fills once, others
 * have the key computed from each pixel's colour.
 */
#include "model/GreyKeys.h"

GreyKeys::GreyKeys(const QImage &image) : m_reader(image)
{
    if (m_reader.isIndexed()) {
        for (size_t index = 0; index < kIndexes; ++index)
            m_indexKeys[index] = KeyOf(m_reader.indexColours()[index]);
    }
}

void GreyKeys::row(int y, int x, int width, uint16_t *keys) const
{
    if (m_reader.isIndexed())
        m_reader.mapIndexes(y, width, Contiguous{x}, m_indexKeys, keys);
    else
        m_reader.mapColours(y, width, Contiguous{x}, keys, [](QRgb colour) { return KeyOf(colour); });
}
