/*
 * Makes synthetic inputs for the bench: a grey bitmap with a warm spot in its middle, and a mask
 * file that gives its grey levels temperatures. The bitmap's headers and colour table are built in
 * memory and written first, then the pixels follow one row at a time. The noise starts from a
 * fixed number, so the same size and grain give the same bytes on every run.
 */
#include "support/ThermalPicture.h"

#include "analysis/TableBuilder.h"
#include "model/MaskTransfer.h"
#include "model/Failure.h"

#include <QFile>
#include <QtEndian>
#include <cmath>

namespace Bench {

namespace {

void Put32(QByteArray &bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

} // namespace

bool WriteThermalPicture(const QString &path, int width, int height, Grain grain)
{
    // Written a row at a time rather than through the corpus writer: a child
    // process's peak resident size starts from this process's, and the
    // export-memory figure must count only the tool's own.
    // Bottom-up 8-bit bitmap with a grey colour table.
    const int stride = (width + 3) / 4 * 4;
    // The two headers take 14 and 40 bytes and the colour table 1024, so the pixels begin at byte
    // 1078.
    const int offset = 14 + 40 + 256 * 4;
    QByteArray header(offset, '\0');
    header[0] = 'B';
    header[1] = 'M';
    // The file size is multiplied out in 64 bits before it is narrowed to the field's 32.
    Put32(header, 2, quint32(offset + qint64(stride) * height));
    Put32(header, 10, offset);
    Put32(header, 14, 40);
    Put32(header, 18, quint32(width));
    Put32(header, 22, quint32(height));
    qToLittleEndian(quint16(1), header.data() + 26);
    qToLittleEndian(quint16(8), header.data() + 28);
    Put32(header, 46, 256);
    for (int grey = 0; grey < 256; ++grey)
        Put32(header, 54 + 4 * grey, quint32(grey * 0x010101));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size())
        return false;
    // Zeroed so that the padding the inner loop does not reach is written as zeros: a width of 5
    // has a stride of 8 and three such bytes.
    QByteArray row(stride, '\0');
    uint32_t noise = 12345;
    // A positive height in the header means that the bottom row comes first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double dx = (x - width / 2.0) / width;
            const double dy = (y - height / 2.0) / height;
            if (grain == Grain::Noisy) {
                const double warmth = 200 * std::exp(-8 * (dx * dx + dy * dy));
                // The top six bits add 0 to 63; at the centre 200 + 63 would be 263, hence the
                // clamp to 255.
                row[x] = char(std::min(255, int(warmth) + int(noise >> 26)));
            } else {
                const double warmth = 253 * std::exp(-8 * (dx * dx + dy * dy));
                row[x] = char(std::min(255, int(warmth) + int((noise >> 16) % 3)));
            }
        }
        if (file.write(row) != row.size())
            return false;
    }
    return true;
}

bool WriteFullMask(const QString &path)
{
    try {
        const BuiltTable table =
            BuildTable({{0, 15.0}, {255, 45.0}}, FitKind::Piecewise, false, EntryFormat());
        SaveMaskFile(path, table.texts);
        return true;
    } catch (const Failure &) {
        return false;
    }
}

} // namespace Bench
