// The statistics of quendral-tool stats over an 8000 x 8000 8-bit picture
// in memory, against one pass that sums the picture's grey levels. The
// picture is smooth, as a camera's are: about a third of neighbouring
// pixels share a grey level. The
// loading is the viewer's loader, measured by bench_open.
#include "model/MaskTransfer.h"
#include "analysis/TemperatureStatistics.h"
#include "model/BitmapLoader.h"
#include "support/BenchSupport.h"
#include "support/ThermalPicture.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

int main()
{
    QTemporaryDir folder(QDir::current().filePath(QStringLiteral("bench-stats-XXXXXX")));
    const QString picturePath = folder.filePath(QStringLiteral("big.bmp"));
    const QString maskPath = folder.filePath(QStringLiteral("big.tm"));
    if (!folder.isValid() || !Bench::WriteThermalPicture(picturePath, 8000, 8000, Bench::Grain::Smooth) || !Bench::WriteFullMask(maskPath)) {
        std::fprintf(stderr, "cannot write the benchmark's picture\n");
        return 1;
    }
    const Picture picture = LoadPicture(picturePath);
    const TemperatureScale scale(LoadMaskFile(maskPath));
    const QImage &image = picture.image;
    const QRect whole(QPoint(0, 0), image.size());

    // The plain way: the grey level of every pixel, through the colour table.
    const QList<QRgb> table = image.colorTable();
    uint8_t greyOfIndex[256] = {};
    for (int index = 0; index < table.size() && index < 256; ++index)
        greyOfIndex[index] = uint8_t(qRed(table[index]));
    const int width = image.width();
    const int height = image.height();
    int64_t sameAsLeft = 0;
    for (int y = 0; y < height; ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 1; x < width; ++x)
            sameAsLeft += row[x] == row[x - 1];
    }

    volatile uint64_t sink = 0;
    // Four sums, so that no add waits on the one before.
    const auto onePass = [&] {
        uint64_t sums[4] = {};
        for (int y = 0; y < height; ++y) {
            const uchar *row = image.constScanLine(y);
            int x = 0;
            for (; x + 4 <= width; x += 4) {
                sums[0] += greyOfIndex[row[x]];
                sums[1] += greyOfIndex[row[x + 1]];
                sums[2] += greyOfIndex[row[x + 2]];
                sums[3] += greyOfIndex[row[x + 3]];
            }
            for (; x < width; ++x)
                sums[0] += greyOfIndex[row[x]];
        }
        sink = sums[0] + sums[1] + sums[2] + sums[3];
    };
    TemperatureStatistics stats;
    const Bench::PairedTimes times = Bench::MediansInTurns(
        [&] { return Bench::BestSeconds([&] { stats = ComputeStatistics(TakeKeyCensus(GreyKeys(image), whole), scale); }, 1); },
        [&] { return Bench::BestSeconds(onePass, 1); }, 7);
    const double seconds = times.first;
    const double reference = times.second;
    Bench::Report(QStringLiteral("stats"), times.ratio, 2, QStringLiteral("one-pass"),
                  QStringLiteral("seconds=%1 reference=%2 mean=%3 same-as-left=%4%")
                      .arg(seconds, 0, 'f', 3)
                      .arg(reference, 0, 'f', 3)
                      .arg(stats.mean, 0, 'f', 2)
                      .arg(100.0 * double(sameAsLeft) / (double(width - 1) * height), 0, 'f', 1));
    return 0;
}
