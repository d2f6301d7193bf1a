#include "analysis/FalseColourPicture.h"

#include "analysis/GermanLocale.h"
#include "analysis/TemperatureStatistics.h"
#include "model/Failure.h"

#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <array>

namespace {

constexpr QRgb kNeutralGrey = qRgb(128, 128, 128);
constexpr QRgb kBackground = qRgb(255, 255, 255);
constexpr int kMargin = 10;
constexpr int kBarWidth = 20;
constexpr int kTickLength = 4;
constexpr int kMinimumHeight = 160;

QString Label(double value, const TemperatureScale &scale)
{
    const QLocale &german = GermanLocale();
    QString text = german.toString(value, 'f', scale.decimals());
    if (!scale.unit().isEmpty())
        text += u' ' + scale.unit();
    return text;
}

} // namespace

QImage DrawFalseColourPicture(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale,
                              Palette palette)
{
    const TemperatureStatistics stats = ComputeStatistics(TakeKeyCensus(keys, region), scale);
    if (stats.withTemperature == 0)
        throw Failure(QStringLiteral("Kein Pixel des Bildes hat eine Temperatur"));
    const double span = stats.highest - stats.lowest;
    const auto position = [&](double value) { return span > 0 ? (value - stats.lowest) / span : 0.0; };

    std::array<QRgb, kKeyCount> colours;
    for (int key = 0; key < kKeyCount; ++key)
        colours[size_t(key)] = scale.has(key) ? PaletteColour(palette, position(scale.reading(key).value)) : kNeutralGrey;

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    std::array<double, 4> marks{stats.lowest, stats.lowest + span / 3, stats.lowest + 2 * span / 3, stats.highest};
    int labelWidth = 0;
    for (double mark : marks)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(Label(mark, scale)));

    const int height = std::max(region.height(), kMinimumHeight);
    const int barLeft = region.width() + kMargin;
    const int width = barLeft + kBarWidth + kTickLength + 2 + labelWidth + kMargin;
    QImage canvas(width, height, QImage::Format_RGB32);
    if (canvas.isNull())
        throw BitmapOutOfMemory(width, height);
    canvas.fill(kBackground);

    for (int y = 0; y < region.height(); ++y)
        keys.mapRow(region.top() + y, region.left(), region.width(), colours,
                    reinterpret_cast<QRgb *>(canvas.scanLine(y)));

    // The bar runs from the hottest at the top to the coldest at the bottom,
    // inset by half a text line so that the end labels fit.
    const int barTop = metrics.height() / 2 + 1;
    const int barBottom = height - metrics.height() / 2 - 2;
    for (int y = barTop; y <= barBottom; ++y) {
        const double t = barBottom > barTop ? double(barBottom - y) / double(barBottom - barTop) : 1.0;
        auto *out = reinterpret_cast<QRgb *>(canvas.scanLine(y));
        std::fill(out + barLeft, out + barLeft + kBarWidth, PaletteColour(palette, t));
    }

    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawRect(barLeft - 1, barTop - 1, kBarWidth + 1, barBottom - barTop + 2);
    for (size_t i = 0; i < marks.size(); ++i) {
        const int y = barBottom - int(std::lround(double(barBottom - barTop) * double(i) / 3.0));
        painter.drawLine(barLeft + kBarWidth, y, barLeft + kBarWidth + kTickLength, y);
        painter.drawText(barLeft + kBarWidth + kTickLength + 2, y + metrics.ascent() / 2 - 1, Label(marks[i], scale));
    }
    painter.end();
    return canvas;
}
