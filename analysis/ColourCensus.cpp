#include "analysis/ColourCensus.h"

#include "platform/PictureSampling.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using GreyHistogram = std::array<uint64_t, 256>;

// What one pass over the pixels gathers, whatever the pixel format.
struct PixelTally
{
    int32_t colourCount = 0;
    bool greyOnly = true;
    GreyHistogram greyPixels{};   // pixels per grey level, grey pixels only
};

void TallyGrey(PixelTally &tally, QRgb colour, uint64_t pixels)
{
    const int red = qRed(colour);
    if (red == qGreen(colour) && red == qBlue(colour))
        tally.greyPixels[red] += pixels;
    else
        tally.greyOnly = false;
}

// Indexed pictures: count each index once, then look at the colours of the
// indexes in use, each read as the pixel read-out reads it.
PixelTally TallyIndexed(const QImage &source)
{
    const QImage image = source.format() == QImage::Format_Indexed8
                             ? source
                             : source.convertToFormat(QImage::Format_Indexed8);
    std::array<uint64_t, 256> perIndex{};
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < width; ++x)
            ++perIndex[row[x]];
    }

    PixelTally tally;
    std::vector<QRgb> coloursInUse;
    for (int index = 0; index < 256; ++index) {
        if (perIndex[index] == 0)
            continue;
        const QRgb colour = IndexedColor(image, index) & 0xFFFFFFu;
        coloursInUse.push_back(colour);
        TallyGrey(tally, colour, perIndex[index]);
    }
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
        uint64_t &word = m_seen[rgb >> 6];
        const uint64_t bit = uint64_t(1) << (rgb & 63);
        // Without a branch: whether a colour is new is unpredictable.
        m_tally.colourCount += int32_t((~word & bit) >> (rgb & 63));
        word |= bit;
        if (m_tally.greyOnly)
            TallyGrey(m_tally, colour, 1);
    }

    const PixelTally &tally() const { return m_tally; }

private:
    std::vector<uint64_t> m_seen = std::vector<uint64_t>(size_t(1) << 18);
    PixelTally m_tally;
};

PixelTally TallyDirect(const QImage &image)
{
    DirectColourTally tally;
    const int width = image.width();
    const int height = image.height();
    switch (image.format()) {
    case QImage::Format_RGB888:
        for (int y = 0; y < height; ++y) {
            const uchar *pixel = image.constScanLine(y);
            for (int x = 0; x < width; ++x, pixel += 3)
                tally.add(qRgb(pixel[0], pixel[1], pixel[2]));
        }
        break;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        for (int y = 0; y < height; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < width; ++x)
                tally.add(row[x]);
        }
        break;
    default: {
        // Any other format is converted a band of rows at a time, so a large
        // picture is never copied whole.
        constexpr int kBand = 64;
        for (int top = 0; top < height; top += kBand) {
            const QImage band =
                image.copy(0, top, width, std::min(kBand, height - top)).convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < band.height(); ++y) {
                const auto *row = reinterpret_cast<const QRgb *>(band.constScanLine(y));
                for (int x = 0; x < width; ++x)
                    tally.add(row[x]);
            }
        }
        break;
    }
    }
    return tally.tally();
}

bool IsIndexed(QImage::Format format)
{
    return format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
}

} // namespace

ColourCensus TakeColourCensus(const QImage &image)
{
    ColourCensus census;
    if (image.isNull())
        return census;
    const PixelTally tally = IsIndexed(image.format()) ? TallyIndexed(image) : TallyDirect(image);
    census.colourCount = tally.colourCount;
    census.greyOnly = tally.greyOnly;
    if (!census.greyOnly)
        return census;

    uint64_t pixels = 0;
    double sum = 0;
    bool first = true;
    for (int grey = 0; grey < 256; ++grey) {
        const uint64_t count = tally.greyPixels[grey];
        if (count == 0)
            continue;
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
