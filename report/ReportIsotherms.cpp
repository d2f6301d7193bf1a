/*
 * Hands out isotherm colours by ordinal and lays each isotherm's band over the key colours.
 */
#include "report/ReportIsotherms.h"

#include "measurements/Measuring.h"

QRgb IsothermColour(qsizetype ordinal)
{
    static const QRgb colours[] = {qRgb(0x00, 0xd2, 0x3c), qRgb(0x00, 0xc8, 0xff), qRgb(0xff, 0x4f, 0xd8),
                                   qRgb(0xa6, 0xff, 0x00)};
    // Four colours, then round again: ordinal 4 gives 4 % 4 = 0, the first.
    return colours[size_t(ordinal) % std::size(colours)];
}

std::array<QRgb, kKeyCount> WithIsotherms(std::array<QRgb, kKeyCount> colours, const QList<Measurement> &measurements,
                                          const TemperatureScale &scale)
{
    qsizetype ordinal = 0;
    for (const Measurement &m : measurements) {
        if (m.kind != MeasurementKind::Isotherm)
            continue;
        // Counts isotherms, not measurements, so points or lines between them shift no colour.
        const QRgb colour = IsothermColour(ordinal++);
        for (int key = 0; key < kKeyCount; ++key)
            if (InBand(m, scale, key))
                colours[size_t(key)] = colour;
    }
    return colours;
}
