/*
 * Builds the font and the measuring device that a report's pages share, so that text measured
 * before drawing comes out in the PDF's own units.
 */
#include "report/ReportPaper.h"

#include <QImage>

QFont ReportPaper::font(qreal points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    // Without ligatures a reader finds and copies "fi" as two letters.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

const QPaintDevice &ReportPaper::metricsDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 / 0.0254 is cut to 47244, as QImage takes whole dots per metre.
        const int dotsPerMeter = int(kDotsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}
