#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>

class QPaintDevice;

// The paper of a report, A4 portrait, in the device units of its PDF, and
// the look every page shares.
class ReportPaper
{
public:
    static constexpr int kDotsPerInch = 1200;

    // A length on paper in device units.
    static constexpr qreal mm(qreal millimetres) { return millimetres * kDotsPerInch / 25.4; }

    // Between the page's margins and below its header, above its footer.
    static QRectF content() { return QRectF(mm(15), mm(31), mm(180), mm(251)); }
    static QRectF header() { return QRectF(mm(15), mm(12), mm(180), mm(15)); }
    static QRectF footer() { return QRectF(mm(15), mm(285), mm(180), mm(5)); }

    // DejaVu Sans at a size in points.
    static QFont font(qreal points, bool bold = false);
    // A device of the PDF's resolution to measure text on before drawing.
    static const QPaintDevice &metricsDevice();

    static QColor ink() { return QColor(0x1d, 0x23, 0x2b); }
    static QColor muted() { return QColor(0x5f, 0x6b, 0x78); }
    static QColor accent() { return QColor(0x1f, 0x4e, 0x79); }
    static QColor rule() { return QColor(0xb8, 0xc2, 0xcc); }
    static QColor shade() { return QColor(0xe9, 0xee, 0xf3); }
    static QColor stripe() { return QColor(0xf6, 0xf8, 0xfa); }
    static QColor hot() { return QColor(0xd7, 0x19, 0x1c); }
    static QColor cold() { return QColor(0x1f, 0x78, 0xc8); }
};
