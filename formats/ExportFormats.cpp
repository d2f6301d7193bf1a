#include "formats/ExportFormats.h"

#include "analysis/FalseColourPicture.h"
#include "formats/ChunkedOutput.h"
#include "formats/CsvRowWriter.h"
#include "formats/NpyRowWriter.h"
#include "formats/TiffRowWriter.h"
#include "model/Failure.h"
#include "model/GreyKeys.h"

#include <QBuffer>
#include <QFileInfo>
#include <cstring>

namespace {

void WriteRows(TemperatureRowWriter &&writer, const GreyKeys &keys, const QRect &region)
{
    for (int y = region.top(); y <= region.bottom(); ++y)
        writer.writeRow(keys, y, region.left(), region.width());
    writer.finish();
}

char DecimalMark(const ExportOptions &options)
{
    return options.decimalComma ? ',' : '.';
}

void WriteCsv(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale, const ExportOptions &options,
              QIODevice &device)
{
    WriteRows(CsvRowWriter(device, scale, options.decimalComma ? ';' : ',', DecimalMark(options)), keys, region);
}

void WriteTsv(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale, const ExportOptions &options,
              QIODevice &device)
{
    WriteRows(CsvRowWriter(device, scale, '\t', DecimalMark(options)), keys, region);
}

void WriteNpy(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale, const ExportOptions &,
              QIODevice &device)
{
    WriteRows(NpyRowWriter(device, scale, region.width(), region.height()), keys, region);
}

void WriteTiff(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale, const ExportOptions &,
               QIODevice &device)
{
    WriteRows(TiffRowWriter(device, scale, region.width(), region.height()), keys, region);
}

// The picture is drawn and encoded into memory before a byte goes to the
// device, which also keeps the encoder's own English message about a
// failed write off standard error.
void WritePng(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale, const ExportOptions &options,
              QIODevice &device)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!DrawFalseColourPicture(keys, region, scale, options.palette, options.range).save(&buffer, "PNG"))
        throw Failure(QStringLiteral("PNG-Datei kann nicht erzeugt werden"));
    ChunkedOutput output(device);
    std::memcpy(output.reserve(png.size()), png.constData(), size_t(png.size()));
    output.commit(png.size());
    output.flush();
}

QString Dotted(const QStringList &extensions, const QString &between)
{
    QStringList dotted;
    for (const QString &extension : extensions)
        dotted << u'.' + extension;
    return dotted.join(between);
}

} // namespace

const QList<ExportFormat> &ExportFormats()
{
    static const QList<ExportFormat> formats{
        {{QStringLiteral("csv")}, QStringLiteral("Text"), false, WriteCsv},
        {{QStringLiteral("tsv")}, QStringLiteral("Text"), false, WriteTsv},
        {{QStringLiteral("npy")}, QStringLiteral("NumPy"), false, WriteNpy},
        {{QStringLiteral("tif"), QStringLiteral("tiff")}, QStringLiteral("32-bit-Gleitkomma"), false, WriteTiff},
        {{QStringLiteral("png")}, QStringLiteral("Falschfarben"), true, WritePng},
    };
    return formats;
}

const ExportFormat &ExportFormatOf(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    QStringList allowed;
    for (const ExportFormat &format : ExportFormats()) {
        if (format.extensions.contains(extension))
            return format;
        allowed << format.extensions;
    }
    throw Failure(QStringLiteral("Unbekanntes Ausgabeformat \"%1\" (erlaubt: %2)")
                      .arg(extension.isEmpty() ? QStringLiteral("ohne Endung") : u'.' + extension,
                           Dotted(allowed, QStringLiteral(", "))));
}

QString ExportFormatsHelp()
{
    QStringList parts;
    QStringList sharing;
    const QList<ExportFormat> &formats = ExportFormats();
    for (qsizetype i = 0; i < formats.size(); ++i) {
        sharing << Dotted(formats[i].extensions, QStringLiteral("/"));
        if (i + 1 == formats.size() || formats[i + 1].help != formats[i].help) {
            parts << QStringLiteral("%1 (%2)").arg(sharing.join(QStringLiteral(", ")), formats[i].help);
            sharing.clear();
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString ExportExtensionsInBrief()
{
    QStringList usual;
    for (const ExportFormat &format : ExportFormats())
        usual << format.extensions.first();
    const QString last = usual.takeLast();
    return usual.isEmpty() ? u'.' + last : Dotted(usual, QStringLiteral(", ")) + QStringLiteral(" oder .") + last;
}

QString PictureExtensions()
{
    QStringList usual;
    for (const ExportFormat &format : ExportFormats())
        if (format.drawsText)
            usual << format.extensions.first();
    return Dotted(usual, QStringLiteral(", "));
}
