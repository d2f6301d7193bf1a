// Counting the colours of a large true-colour picture for the tool's info,
// against one plain pass that reads every byte of the same picture. Shown
// for information: nothing asks the count to be within a given ratio.
#include "analysis/ColourCensus.h"
#include "support/BenchSupport.h"

#include <QImage>

namespace {

// 8000 x 8000 pixels with scattered colours, the worst case for the set.
QImage ScatteredColours()
{
    QImage image(8000, 8000, QImage::Format_RGB888);
    const int rowBytes = image.width() * 3;
    for (int y = 0; y < image.height(); ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < rowBytes; ++x) {
            uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 2246822519u;
            h ^= h >> 13;
            h *= 3266489917u;
            row[x] = uchar(h >> 11);
        }
    }
    return image;
}

} // namespace

int main()
{
    const QImage image = ScatteredColours();
    const int rowBytes = image.width() * 3;
    const int height = image.height();
    volatile uint64_t sink = 0;
    const double reference = Bench::BestSeconds(
        [&] {
            uint64_t sum = 0;
            for (int y = 0; y < height; ++y) {
                const uchar *row = image.constScanLine(y);
                for (int x = 0; x < rowBytes; ++x)
                    sum += row[x];
            }
            sink = sum;
        },
        3);
    int32_t colours = 0;
    const double census = Bench::BestSeconds([&] { colours = TakeColourCensus(image).colourCount; }, 3);
    Bench::Report(QStringLiteral("colour_census_8000x8000_rgb888"), census / reference, Bench::kNoTarget,
                  QStringLiteral("one-pass"), QStringLiteral("seconds=%1 colours=%2").arg(census, 0, 'f', 3).arg(colours));
    return 0;
}
