// Writes the example thermal pictures into a folder (default: examples/).
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <functional>
#include <algorithm>

namespace {

// An 8-bit bottom-up bitmap with a grey palette.
QByteArray GreyBitmap(int width, int height, const std::function<int(int, int)> &grey)
{
    // Rounds the row up to a multiple of 4 bytes, so a width of 5 takes 8.
    const int stride = (width + 3) & ~3;
    QByteArray out;
    auto put16 = [&](quint16 v) { out.append(reinterpret_cast<const char *>(&v), 2); };
    auto put32 = [&](quint32 v) { out.append(reinterpret_cast<const char *>(&v), 4); };
    // Two headers and 256 palette entries of 4 bytes put the pixels at 1078.
    const quint32 offset = 14 + 40 + 256 * 4;
    out.append("BM");
    put32(offset + stride * height);
    put16(0); put16(0);
    put32(offset);
    put32(40); put32(width); put32(height); put16(1); put16(8); put32(0);
    put32(stride * height); put32(3780); put32(3780); put32(256); put32(0);
    // Entry i is grey level i, so a pixel's index is also its brightness.
    for (int i = 0; i < 256; ++i) {
        out.append(char(i)); out.append(char(i)); out.append(char(i)); out.append('\0');
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        // Clamping keeps a sum above 255 from wrapping round to dark.
        for (int x = 0; x < width; ++x)
            row[x] = char(std::clamp(grey(x, y), 0, 255));
        out.append(row);
    }
    return out;
}

bool Write(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// A warm spot on a cooler background, like a face or a motor seen by a camera.
int HotSpot(int x, int y, double cx, double cy, double radius, int base)
{
    // Distance in units of the radius: the centre gets base + 200, a point one radius away base +
    // 73.
    const double d = std::hypot(x - cx, y - cy) / radius;
    return base + int(200.0 * std::exp(-d * d));
}

} // namespace

int main(int argc, char **argv)
{
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("examples"));
    if (!QDir().mkpath(dir.path()))
        return 1;
    bool ok = true;
    // Every second band of 20 columns is 10 brighter, and the peak stays within 240.
    ok &= Write(dir, QStringLiteral("motor.bmp"), GreyBitmap(160, 120, [](int x, int y) {
        return HotSpot(x, y, 70, 60, 30, 30) + (x / 20) % 2 * 10;
    }));
    // Taking the larger of the two spots keeps their glows from adding up where they overlap.
    ok &= Write(dir, QStringLiteral("hand.bmp"), GreyBitmap(96, 128, [](int x, int y) {
        return std::max(HotSpot(x, y, 48, 80, 26, 20), HotSpot(x, y, 30 + (x / 12) * 0, 30, 10, 20));
    }));
    // At 256 wide, each row holds every grey level once.
    ok &= Write(dir, QStringLiteral("ramp.bmp"), GreyBitmap(256, 32, [](int x, int) { return x; }));
    // A failed write does not stop the later pictures; it only shows in the exit code.
    return ok ? 0 : 1;
}
