/*
 * Walks the JPEG's segments up to the scan, notes where each "FLIR" chunk lies and copies the
 * chunks together once all are known. Chunks may come in any order, since each is filed under its
 * own number. Damage to the segment chain merely ends the walk, while chunks that contradict each
 * other or are missing throw.
 */
#include "formats/RadiometricJpeg.h"

#include "formats/FffFile.h"
#include "model/Failure.h"

#include <QtEndian>
#include <cstring>
#include <vector>

namespace {

constexpr uchar kApp1 = 0xe1;
constexpr uchar kStartOfScan = 0xda;
constexpr uchar kEndOfImage = 0xd9;
constexpr qsizetype kChunkHeader = 8; // "FLIR\0", a byte, the chunk's number, the last number

struct Chunk {
    qsizetype offset = 0;
    qsizetype length = -1; // -1: not seen
};

bool StandsAlone(uchar marker)
{
    // These markers have no length field, so the walk steps over their two bytes alone.
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7);
}

} // namespace

bool IsJpegStart(const char *bytes, qsizetype size)
{
    return size >= 3 && std::memcmp(bytes, "\xff\xd8\xff", 3) == 0;
}

std::optional<QByteArray> FffBlockOfJpeg(const QByteArray &jpeg)
{
    const auto *data = reinterpret_cast<const uchar *>(jpeg.constData());
    const qsizetype size = jpeg.size();
    std::vector<Chunk> chunks;
    int last = -1;
    // Past the two bytes of the start marker, which are not tested here; IsJpegStart() does that.
    qsizetype at = 2;
    // The segments before the picture's scan; a damaged one ends the search.
    while (at + 4 <= size && data[at] == 0xff) {
        const uchar marker = data[at + 1];
        // Fill bytes may precede a marker: going on by one byte lets the last 0xff start it.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        if (marker == kStartOfScan || marker == kEndOfImage)
            break;
        if (StandsAlone(marker)) {
            at += 2;
            continue;
        }
        const qsizetype length = qFromBigEndian<quint16>(data + at + 2);
        // The length counts its own two bytes, so less than 2 is impossible; the second test keeps
        // the payload inside the data.
        if (length < 2 || length > size - at - 2)
            break;
        const qsizetype payload = at + 4, payloadLength = length - 2;
        if (marker == kApp1 && payloadLength >= kChunkHeader && std::memcmp(data + payload, "FLIR\0", 5) == 0) {
            const int index = data[payload + 6], lastIndex = data[payload + 7];
            if (last >= 0 && lastIndex != last)
                throw DamagedFffBlock(QStringLiteral("die Teile in der JPEG-Datei passen nicht zusammen"));
            last = lastIndex;
            // The header holds the last number, not the count: 2 means three chunks. Later chunks
            // carry the same number, so entries already filled stay.
            chunks.resize(size_t(last) + 1);
            // A length of 0 or more marks a number already seen, so a duplicate is refused, even
            // of an empty chunk.
            if (index > last || chunks[size_t(index)].length >= 0)
                throw DamagedFffBlock(QStringLiteral("die Teile in der JPEG-Datei passen nicht zusammen"));
            chunks[size_t(index)] = Chunk{payload + kChunkHeader, payloadLength - kChunkHeader};
        }
        at += 2 + length;
    }
    if (last < 0)
        return std::nullopt;
    QByteArray block;
    for (const Chunk &chunk : chunks) {
        if (chunk.length < 0)
            throw DamagedFffBlock(QStringLiteral("in der JPEG-Datei fehlen Teile"));
        block.append(jpeg.constData() + chunk.offset, chunk.length);
    }
    return block;
}
