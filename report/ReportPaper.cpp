#include "report/ReportPaper.h"

QFont ReportPaper::font(qreal points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    // Without ligatures a reader finds and copies "fi" as two letters.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}
