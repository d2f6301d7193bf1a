/*
 * Renders the temperatures of a region as a colour picture with a labelled colour bar to its
 * right. DrawFalseColourPicture takes the statistics first, since they supply the default range,
 * then measures the labels to size the canvas, and paints last. Picture and bar share one range
 * and one palette, so a colour means the same temperature in both. Pixels are coloured through a
 * table with one entry per key, which spares evaluating the palette for each of them.
 */
#include "analysis/FalseColourPicture.h"

#include "analysis/TemperatureLabel.h"
#include "analysis/TemperatureStatistics.h"
#include "model/Failure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kNeutralGrey = qRgb(128, 128, 128);
constexpr QRgb kBackground = qRgb(255, 255, 255);
constexpr int kMargin = 10;
constexpr int kBarWidth = 20;
constexpr int kMinimumHeight = 160;

constexpr int kMarks = 4;

// Ticks as long as a quarter of a text line, labels half that beyond them.
qreal TickLength(const QFontMetricsF &metrics)
{
    return std::round(metrics.height() / 4);
}

// The palette in `rows` rows, the hottest at the top.
QImage ColourBarImage(Palette palette, int width, int rows)
{
    QImage bar(width, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y) {
        // The top row gets 1 and the bottom row 0: of 5 rows, row 2 gets (5 - 1 - 2) / 4 = 0.5. A
        // single row would divide by zero and takes the hottest colour instead.
        const double t = rows > 1 ? double(rows - 1 - y) / double(rows - 1) : 1.0;
        auto *out = reinterpret_cast<QRgb *>(bar.scanLine(y));
        std::fill(out, out + width, PaletteColour(palette, t));
    }
    return bar;
}

} // namespace

std::array<QRgb, kKeyCount> KeyColours(const TemperatureScale &scale, const TemperatureRange &range, Palette palette)
{
    std::array<QRgb, kKeyCount> colours;
    for (int key = 0; key < kKeyCount; ++key)
        colours[size_t(key)] =
            scale.has(key) ? PaletteColour(palette, range.position(scale.reading(key).value)) : kNeutralGrey;
    return colours;
}

QImage FalseColourImage(const GreyKeys &keys, const QRect &region, const std::array<QRgb, kKeyCount> &colours)
{
    QImage image(region.size(), QImage::Format_RGB32);
    // Qt reports a failed allocation as a null image, which has no rows to write to.
    if (image.isNull())
        throw BitmapOutOfMemory(region.width(), region.height());
    for (int y = 0; y < region.height(); ++y)
        keys.mapRow(region.top() + y, region.left(), region.width(), colours,
                    reinterpret_cast<QRgb *>(image.scanLine(y)));
    return image;
}

qreal ColourBarLabelReach(const QFontMetricsF &metrics, const TemperatureRange &range, const TemperatureScale &scale)
{
    qreal widest = 0;
    // Four marks leave three gaps, hence the division by 3. The positions must match those in
    // DrawColourBar, or the width measured here belongs to other labels.
    for (int i = 0; i < kMarks; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(TemperatureLabel(range.at(i / 3.0), scale)));
    return TickLength(metrics) * 1.5 + widest;
}

void DrawColourBar(QPainter &painter, const QRectF &bar, const TemperatureRange &range,
                   const TemperatureScale &scale, Palette palette)
{
    // In whole device pixels where the bar is drawn one to one, as in a PNG.
    const int rows = std::max(2, int(std::lround(bar.height() * painter.worldTransform().m22())));
    // One column is enough, because drawImage stretches it across the bar and a row has a single
    // colour.
    painter.drawImage(bar, ColourBarImage(palette, 1, std::min(rows, 1024)));
    const qreal penWidth = std::max<qreal>(painter.pen().widthF(), 1);
    // Moved outwards by half the pen width, so that the line lies around the bar and not on its
    // colours.
    painter.drawRect(bar.adjusted(-penWidth / 2, -penWidth / 2, penWidth / 2, penWidth / 2));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal tick = TickLength(metrics);
    for (int i = 0; i < kMarks; ++i) {
        // y grows downwards, so i = 0 is the coldest end at the bottom and i = 3 the hottest at
        // the top.
        const qreal y = std::round(bar.bottom() - bar.height() * i / 3.0);
        painter.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + tick, y));
        // drawText takes the baseline, so half the height of a capital below the tick centres the
        // label on it. The 1.5 ticks are also part of ColourBarLabelReach and must change there
        // too.
        painter.drawText(QPointF(bar.right() + tick * 1.5, y + metrics.capHeight() / 2),
                         TemperatureLabel(range.at(i / 3.0), scale));
    }
}

QImage DrawFalseColourPicture(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale,
                              Palette palette, const std::optional<TemperatureRange> &range)
{
    const TemperatureStatistics stats = ComputeStatistics(TakeKeyCensus(keys, region), scale);
    // Applies even when the caller gives a range.
    if (stats.withTemperature == 0)
        throw NoPixelWithTemperature();
    const TemperatureRange scaleRange = range.value_or(RangeOf(stats));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetricsF metrics(font, &probe);

    // A low region still gets a canvas high enough for the bar and its labels; the picture then
    // sits at the top with background below it.
    const int height = std::max(region.height(), kMinimumHeight);
    const int barLeft = region.width() + kMargin;
    // For a region 200 wide and labels reaching 40.3, this is 210 + 20 + 41 + 10 = 281.
    const int width = barLeft + kBarWidth + int(std::ceil(ColourBarLabelReach(metrics, scaleRange, scale))) + kMargin;
    QImage canvas(width, height, QImage::Format_RGB32);
    if (canvas.isNull())
        throw BitmapOutOfMemory(width, height);
    canvas.fill(kBackground);
    const QImage picture = FalseColourImage(keys, region, KeyColours(scale, scaleRange, palette));

    QPainter painter(&canvas);
    painter.drawImage(0, 0, picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Inset by half a text line so that the end labels fit.
    const int barTop = int(metrics.height() / 2) + 1;
    const int barBottom = height - int(metrics.height() / 2) - 2;
    DrawColourBar(painter, QRectF(barLeft, barTop, kBarWidth, barBottom - barTop + 1), scaleRange, scale, palette);
    painter.end();
    return canvas;
}
