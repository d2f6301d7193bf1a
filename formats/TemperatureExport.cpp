#include "formats/TemperatureExport.h"

#include "formats/ChunkedOutput.h"
#include "formats/CsvRowWriter.h"
#include "analysis/FalseColourPicture.h"
#include "formats/NpyRowWriter.h"
#include "formats/StagedFile.h"
#include "formats/TiffRowWriter.h"
#include "model/Failure.h"

#include <QBuffer>
#include <QFileInfo>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<TemperatureRowWriter> RowWriterFor(ExportFormat format, QIODevice &device,
                                                   const TemperatureScale &scale, const QRect &region,
                                                   const ExportOptions &options)
{
    const char decimalMark = options.decimalComma ? ',' : '.';
    switch (format) {
    case ExportFormat::Csv:
        return std::make_unique<CsvRowWriter>(device, scale, options.decimalComma ? ';' : ',', decimalMark);
    case ExportFormat::Tsv:
        return std::make_unique<CsvRowWriter>(device, scale, '\t', decimalMark);
    case ExportFormat::Npy:
        return std::make_unique<NpyRowWriter>(device, scale, region.width(), region.height());
    case ExportFormat::Tiff:
        return std::make_unique<TiffRowWriter>(device, scale, region.width(), region.height());
    case ExportFormat::Png:
        break;
    }
    return nullptr;
}

void WriteRows(TemperatureRowWriter &writer, const GreyKeys &keys, const QRect &region)
{
    for (int y = region.top(); y <= region.bottom(); ++y)
        writer.writeRow(keys, y, region.left(), region.width());
    writer.finish();
}

} // namespace

ExportFormat ExportFormatOf(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"csv")
        return ExportFormat::Csv;
    if (extension == u"tsv")
        return ExportFormat::Tsv;
    if (extension == u"npy")
        return ExportFormat::Npy;
    if (extension == u"tif" || extension == u"tiff")
        return ExportFormat::Tiff;
    if (extension == u"png")
        return ExportFormat::Png;
    throw Failure(QStringLiteral("Unbekanntes Ausgabeformat \"%1\" (erlaubt: .csv, .tsv, .npy, .tif, .tiff, .png)")
                      .arg(extension.isEmpty() ? QStringLiteral("ohne Endung") : u'.' + extension));
}

bool FormatDrawsText(ExportFormat format)
{
    return format == ExportFormat::Png;
}

void ExportTemperatures(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale,
                        const ExportOptions &options, const QString &path, bool replace)
{
    const ExportFormat format = ExportFormatOf(path);
    // The picture is drawn and encoded before the file is opened: a failure
    // leaves nothing. Encoding into memory also keeps the encoder's own
    // English message about a failed write off standard error.
    QByteArray png;
    if (format == ExportFormat::Png) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!DrawFalseColourPicture(keys, region, scale, options.palette, options.range).save(&buffer, "PNG"))
            throw Failure(QStringLiteral("PNG-Datei kann nicht erzeugt werden"));
    }

    // The writers hand over whole rows or strips to the unbuffered file.
    StagedFile file(path);
    if (format == ExportFormat::Png) {
        ChunkedOutput output(file.device());
        std::memcpy(output.reserve(png.size()), png.constData(), size_t(png.size()));
        output.commit(png.size());
        output.flush();
    } else {
        WriteRows(*RowWriterFor(format, file.device(), scale, region, options), keys, region);
    }
    file.finish();
    file.publish(replace);
}
