#include "formats/TemperatureExport.h"

#include "formats/ChunkedOutput.h"
#include "formats/CsvRowWriter.h"
#include "analysis/FalseColourPicture.h"
#include "analysis/LevelScale.h"
#include "analysis/LevelTable.h"
#include "formats/NpyRowWriter.h"
#include "formats/TiffRowWriter.h"
#include "model/Failure.h"
#include "model/IoFailure.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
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

std::unique_ptr<TemperatureValueWriter> ValueWriterFor(ExportFormat format, QIODevice &device, const QRect &region,
                                                       const ExportOptions &options)
{
    const char decimalMark = options.decimalComma ? ',' : '.';
    switch (format) {
    case ExportFormat::Csv:
        return std::make_unique<CsvValueWriter>(device, options.decimalComma ? ';' : ',', decimalMark);
    case ExportFormat::Tsv:
        return std::make_unique<CsvValueWriter>(device, '\t', decimalMark);
    case ExportFormat::Npy:
        return std::make_unique<NpyRowWriter>(device, region.width(), region.height());
    case ExportFormat::Tiff:
        return std::make_unique<TiffRowWriter>(device, region.width(), region.height());
    case ExportFormat::Png:
        break;
    }
    return nullptr;
}

// The PNG of a false-colour picture, encoded in memory so that a failure
// leaves nothing and the encoder's own English message stays off standard
// error.
QByteArray EncodedPng(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw Failure(QStringLiteral("PNG-Datei kann nicht erzeugt werden"));
    return png;
}

void WritePng(QIODevice &file, const QByteArray &png)
{
    ChunkedOutput output(file);
    std::memcpy(output.reserve(png.size()), png.constData(), size_t(png.size()));
    output.commit(png.size());
    output.flush();
}

// A false colour is a colour of the palette, of which there are far fewer
// than 255 levels: the temperatures at hand drawn as the picture of their
// grey levels over their own range.
QImage FalseColourOfValues(const TemperatureMatrix &matrix, const QRect &region, const ExportOptions &options)
{
    const std::optional<TemperatureRange> range = RangeOf(matrix);
    if (!range)
        throw NoPixelWithTemperature();
    const LevelScale levels(*range);
    QImage grey(matrix.width(), matrix.height(), QImage::Format_Indexed8);
    if (grey.isNull())
        throw BitmapOutOfMemory(matrix.width(), matrix.height());
    QList<QRgb> table;
    for (int level = 0; level < 256; ++level)
        table << qRgb(level, level, level);
    grey.setColorTable(table);
    LevelScale::Counts counts;
    for (int y = 0; y < matrix.height(); ++y)
        levels.quantise(matrix.row(y), matrix.width(), grey.scanLine(y), counts);
    EntryFormat format;
    format.decimals = FewestDistinctDecimals(levels, format);
    return DrawFalseColourPicture(GreyKeys(grey), region, TemperatureScale(LevelTable(levels, format)), options.palette,
                                  options.range);
}

// Writes through a temporary file that replaces `path` once complete.
template <class Write>
void WriteSaved(const QString &path, Write write)
{
    QSaveFile file(path);
    // The writers hand over whole rows or strips; a buffer between them and
    // the file would only copy every byte once more.
    RequireIoSuccess([&file] { return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); });
    write(file);
    RequireIoSuccess([&file] { return file.commit(); });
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
                        const ExportOptions &options, const QString &path)
{
    const ExportFormat format = ExportFormatOf(path);
    // The picture is drawn and encoded before the file is opened: a failure
    // leaves nothing.
    QByteArray png;
    if (format == ExportFormat::Png)
        png = EncodedPng(DrawFalseColourPicture(keys, region, scale, options.palette, options.range));
    WriteSaved(path, [&](QIODevice &file) {
        if (format == ExportFormat::Png)
            WritePng(file, png);
        else
            WriteRows(*RowWriterFor(format, file, scale, region, options), keys, region);
    });
}

void ExportMatrixTemperatures(const TemperatureMatrix &matrix, const QRect &region, const ExportOptions &options,
                              const QString &path)
{
    const ExportFormat format = ExportFormatOf(path);
    if (format == ExportFormat::Png) {
        const QByteArray png = EncodedPng(FalseColourOfValues(matrix, region, options));
        WriteSaved(path, [&](QIODevice &file) { WritePng(file, png); });
        return;
    }
    WriteSaved(path, [&](QIODevice &file) {
        const std::unique_ptr<TemperatureValueWriter> writer = ValueWriterFor(format, file, region, options);
        for (int y = region.top(); y <= region.bottom(); ++y)
            writer->writeValues(matrix.row(y) + region.left(), region.width());
        writer->finish();
    });
}
