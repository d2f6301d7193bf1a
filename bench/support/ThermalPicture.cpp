#include "support/ThermalPicture.h"

#include "analysis/TableBuilder.h"
#include "analysis/MaskTexts.h"
#include "bmpcorpus/BmpWriter.h"
#include "platform/Failure.h"

#include <QFile>
#include <cmath>

namespace Bench {

bool WriteThermalPicture(const QString &path, int width, int height)
{
    // Bottom-up 8-bit bitmap with a grey colour table: a warm spot in the
    // middle with some noise, the rows in the order the file holds them.
    QList<QRgb> greys;
    for (int grey = 0; grey < 256; ++grey)
        greys.append(qRgb(grey, grey, grey));
    const qsizetype stride = (width + 3) / 4 * 4;
    QByteArray pixels(stride * height, '\0');
    uint32_t noise = 12345;
    for (int y = height - 1; y >= 0; --y) {
        char *row = pixels.data() + (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double dx = (x - width / 2.0) / width;
            const double dy = (y - height / 2.0) / height;
            const double warmth = 200 * std::exp(-8 * (dx * dx + dy * dy));
            row[x] = char(std::min(255, int(warmth) + int(noise >> 26)));
        }
    }
    BmpCorpus::BmpForm form;
    form.bitsPerPixel = 8;
    const QByteArray bytes = BmpCorpus::AssembleBmp(form, width, height, greys, pixels);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WriteFullMask(const QString &path)
{
    try {
        const BuiltTable table =
            BuildTable({{0, 15.0}, {255, 45.0}}, FitKind::Piecewise, false, EntryFormat());
        WriteMaskTexts(path, table.texts);
        return true;
    } catch (const Failure &) {
        return false;
    }
}

} // namespace Bench
