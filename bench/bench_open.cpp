// Opening big bitmaps: the time from file name to loaded picture against
// reading the same file's bytes into memory allocated as the loader
// allocates a picture (mapped in transparent huge pages and populated
// before the read), with Qt's own reader of the same file beside it; and
// the peak memory an open adds against the file's size. Opens and reads
// take turns; a figure is the median of the pairs' ratios.
#include "support/BenchSupport.h"

#include "bmpcorpus/BmpWriter.h"
#include "model/BitmapLoader.h"
#include "model/BmpPixelMemory.h"
#include "model/Failure.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kSide = 8000;
constexpr int kRuns = 7;

// An 8000 × 8000 bottom-up file: 8-bit grey ramps or 24-bit colours.
bool WriteBigBitmap(const QString &path, int bitsPerPixel)
{
    BmpCorpus::BmpForm form;
    form.bitsPerPixel = bitsPerPixel;
    QList<QRgb> palette;
    for (int i = 0; bitsPerPixel == 8 && i < 256; ++i)
        palette.append(qRgb(i, i, i));
    const int stride = (kSide * bitsPerPixel / 8 + 3) & ~3;
    QByteArray pixels(qsizetype(stride) * kSide, Qt::Uninitialized);
    for (int y = 0; y < kSide; ++y) {
        char *row = pixels.data() + qsizetype(y) * stride;
        for (int i = 0; i < stride; ++i)
            row[i] = char((i + y * 3) ^ (y >> 5));
    }
    QFile file(path);
    const QByteArray bytes = BmpCorpus::AssembleBmp(form, kSide, kSide, palette, pixels);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Memory of the file's size from the loader's own allocator, as it
// allocates a picture it fills (mapped in huge pages where the system
// gives them and populated at once): one row of grey bytes. Null when
// the system grants no such memory.
QImage PopulatedMemory(qint64 size)
{
    try {
        return AllocatePixels(size, 1, size, QImage::Format_Grayscale8, true);
    } catch (const Failure &) {
        return QImage();
    }
}

double ReadSeconds(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::numeric_limits<double>::quiet_NaN();
    const qint64 size = file.size();
    QImage buffer = PopulatedMemory(size);
    if (buffer.isNull() || file.read(reinterpret_cast<char *>(buffer.bits()), size) != size)
        return std::numeric_limits<double>::quiet_NaN();
    return timer.nsecsElapsed() / 1e9;
}

double QtReaderSeconds(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const QImage image = QImageReader(path, "bmp").read();
    const double seconds = timer.nsecsElapsed() / 1e9;
    return image.isNull() ? std::numeric_limits<double>::quiet_NaN() : seconds;
}

double OpenSeconds(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const Picture picture = LoadPicture(path);
    const double seconds = timer.nsecsElapsed() / 1e9;
    return picture.isBitmap() ? seconds : std::numeric_limits<double>::quiet_NaN();
}

// Lowers this process's peak resident size (VmHWM) to its current size.
bool ResetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1 && clearRefs.flush();
}

void ReportOpenTime(const QString &name, const QString &path, double target)
{
    ReadSeconds(path);   // the file is in the page cache for every run
    double qt = std::numeric_limits<double>::max();
    const Bench::PairedTimes times = Bench::MediansInTurns(
        [&] {
            const double open = OpenSeconds(path);
            qt = std::min(qt, QtReaderSeconds(path));
            return open;
        },
        [&] { return ReadSeconds(path); }, kRuns);
    Bench::Report(name, times.ratio, target, QStringLiteral("read-populated"), qt / times.second,
                  QStringLiteral("open=%1ms read=%2ms qt=%3ms pairs=%4..%5")
                      .arg(times.first * 1e3, 0, 'f', 1)
                      .arg(times.second * 1e3, 0, 'f', 1)
                      .arg(qt * 1e3, 0, 'f', 1)
                      .arg(times.lowestRatio, 0, 'f', 2)
                      .arg(times.highestRatio, 0, 'f', 2));
}

// The peak is taken within this process: the generators' buffers are
// freed (returned to the system), the peak is reset to the current
// resident size, and the open's own peak is what it adds.
void ReportOpenMemory(const QString &name, const QString &path, double target)
{
    ReadSeconds(path);
    if (!ResetPeakResident()) {
        std::fprintf(stderr, "%s: cannot reset the peak resident size\n", qPrintable(name));
        return;
    }
    const long long before = Bench::CurrentResidentBytes();
    const Picture picture = LoadPicture(path);
    const long long added = Bench::PeakResidentBytes() - before;
    const double fileSize = double(QFile(path).size());
    Bench::Report(name, added / fileSize, target, QStringLiteral("file-size"),
                  QStringLiteral("added=%1MB file=%2MB").arg(added / 1048576.0, 0, 'f', 1).arg(fileSize / 1048576.0, 0, 'f', 1));
}

} // namespace

int main()
{
    // Qt refuses pictures over 128 MB by default; the peer reads them all.
    QImageReader::setAllocationLimit(0);
    QTemporaryDir dir;
    const QString grey = dir.filePath(QStringLiteral("grey8.bmp"));
    const QString colour = dir.filePath(QStringLiteral("colour24.bmp"));
    if (!dir.isValid() || !WriteBigBitmap(grey, 8) || !WriteBigBitmap(colour, 24)) {
        std::fprintf(stderr, "cannot write the test bitmaps\n");
        return 1;
    }
    ReportOpenMemory(QStringLiteral("open-24bit-memory"), colour, 1.2);
    ReportOpenTime(QStringLiteral("open-8bit"), grey, 1.5);
    ReportOpenTime(QStringLiteral("open-24bit"), colour, 1.5);
    return 0;
}
