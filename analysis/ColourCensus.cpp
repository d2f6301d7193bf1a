/*
 * Counts the distinct colours of a picture and, when all its pixels are grey, finds the lowest,
 * highest and mean grey level. One of two passes runs, depending on whether the pixels are indexes
 * or colours, and both fill the same PixelTally, so the evaluation at the end does not depend on
 * the pixel format. The histogram in it is evaluated only when no coloured pixel turned up. A null
 * image gives the default census.
 */
#include "analysis/ColourCensus.h"

#include "model/PixelReader.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using GreyHistogram = std::array<uint64_t, kGreyLevels>;

// What one pass over the pixels gathers, whatever the pixel format.
struct PixelTally
{
    int32_t colourCount = 0;
    bool greyOnly = true;
    GreyHistogram greyPixels{};   // pixels per grey level, grey pixels only
};

// For a grey colour the red channel equals the other two and so serves as the histogram index.
// Once greyOnly is false, nothing sets it back.
void TallyGrey(PixelTally &tally, QRgb colour, uint64_t pixels)
{
    if (IsGrey(colour))
        tally.greyPixels[qRed(colour)] += pixels;
    else
        tally.greyOnly = false;
}

// Indexed pictures: count each index once, then look at the colours of the
// indexes in use.
PixelTally TallyIndexed(const PixelReader &reader)
{
    std::array<uint64_t, kIndexes> perIndex{};
    const int width = reader.image().width();
    std::vector<uchar> scratch(static_cast<size_t>(width));
    for (int y = 0; y < reader.image().height(); ++y) {
        const uchar *row = reader.indexRow(y, 0, width, scratch.data());
        for (int x = 0; x < width; ++x)
            ++perIndex[row[x]];
    }

    PixelTally tally;
    std::vector<QRgb> coloursInUse;
    for (size_t index = 0; index < perIndex.size(); ++index) {
        if (perIndex[index] == 0)
            continue;
        // Without the alpha byte, two indexes whose colours differ only in alpha count as one
        // colour.
        const QRgb colour = reader.indexColours()[index] & 0xFFFFFFu;
        coloursInUse.push_back(colour);
        TallyGrey(tally, colour, perIndex[index]);
    }
    // std::unique only drops neighbouring duplicates, hence the sort: three used indexes with
    // colours A, B, A count as two.
    std::sort(coloursInUse.begin(), coloursInUse.end());
    tally.colourCount = int32_t(std::unique(coloursInUse.begin(), coloursInUse.end()) - coloursInUse.begin());
    return tally;
}

// True-colour pictures: a set of 2^24 bits, one per colour.
class DirectColourTally
{
public:
    void add(QRgb colour)
    {
        const uint32_t rgb = colour & 0xFFFFFFu;
        // The upper 18 bits of the colour pick the word, the lower 6 the bit in it: colour 65 is
        // bit 1 of word 1.
        uint64_t &word = m_seen[rgb >> 6];
        const uint64_t bit = uint64_t(1) << (rgb & 63);
        // Without a branch: whether a colour is new is unpredictable.
        m_tally.colourCount += int32_t((~word & bit) >> (rgb & 63));
        // Must follow the count above, which needs the bit as it was before this pixel.
        word |= bit;
        if (m_tally.greyOnly)
            TallyGrey(m_tally, colour, 1);
    }

    const PixelTally &tally() const { return m_tally; }

private:
    std::vector<uint64_t> m_seen = std::vector<uint64_t>(size_t(1) << 18);
    PixelTally m_tally;
};

PixelTally TallyDirect(const PixelReader &reader)
{
    DirectColourTally tally;
    const int width = reader.image().width();
    std::vector<QRgb> row(static_cast<size_t>(width));
    for (int y = 0; y < reader.image().height(); ++y) {
        reader.mapColours(y, width, Contiguous{0}, row.data(), [](QRgb colour) { return colour; });
        for (int x = 0; x < width; ++x)
            tally.add(row[size_t(x)]);
    }
    return tally.tally();
}

} // namespace

ColourCensus TakeColourCensus(const QImage &image)
{
    ColourCensus census;
    if (image.isNull())
        return census;
    const PixelReader reader(image);
    const PixelTally tally = reader.isIndexed() ? TallyIndexed(reader) : TallyDirect(reader);
    census.colourCount = tally.colourCount;
    census.greyOnly = tally.greyOnly;
    if (!census.greyOnly)
        return census;

    uint64_t pixels = 0;
    double sum = 0;
    bool first = true;
    for (int grey = 0; grey < kGreyLevels; ++grey) {
        const uint64_t count = tally.greyPixels[grey];
        if (count == 0)
            continue;
        // Levels come in rising order, so the first one in use is the lowest and the last one
        // stored remains the highest.
        if (first)
            census.lowestGrey = uint8_t(grey);
        first = false;
        census.highestGrey = uint8_t(grey);
        pixels += count;
        sum += double(grey) * double(count);
    }
    census.meanGrey = pixels ? sum / double(pixels) : 0;
    return census;
}
