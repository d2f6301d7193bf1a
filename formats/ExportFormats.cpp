/*
 * Holds the table of export formats and the functions behind it. Each entry has two writers, one
 * for a bitmap's grey keys with their scale and one for temperatures at hand; both send a region
 * to a device. ExportFormatOf() picks the entry by a path's extension, and the help texts are
 * built from the same table, so a new format shows up in them by its entry alone.
 */
#include "formats/ExportFormats.h"

#include "analysis/FalseColourPicture.h"
#include "analysis/LevelScale.h"
#include "analysis/LevelTable.h"
#include "formats/ChunkedOutput.h"
#include "formats/CsvRowWriter.h"
#include "formats/NpyRowWriter.h"
#include "formats/TiffFloatWriter.h"
#include "formats/TiffRowWriter.h"
#include "model/Failure.h"
#include "model/GreyKeys.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cstring>

namespace {

// Takes the writer as an rvalue so that callers can build it in the call. Rows go from top to
// bottom, since the output is written in sequence, and finish() comes after the last one.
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
    // With a decimal comma the fields are parted by a semicolon, as in 21,5;22,3; a comma in both
    // roles could not be told apart.
    WriteRows(CsvRowWriter(device, scale, options.decimalComma ? ';' : ',', DecimalMark(options)), keys, region);
}

void WriteTsv(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale, const ExportOptions &options,
              QIODevice &device)
{
    // A tab never collides with either decimal mark, so the separator stays the same.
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
void WritePicture(const QImage &picture, QIODevice &device)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw Failure(QStringLiteral("PNG-Datei kann nicht erzeugt werden"));
    ChunkedOutput output(device);
    // A picture larger than the buffer makes reserve() enlarge it, so the whole PNG fits into one
    // room.
    std::memcpy(output.reserve(png.size()), png.constData(), size_t(png.size()));
    output.commit(png.size());
    output.flush();
}

void WritePng(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale, const ExportOptions &options,
              QIODevice &device)
{
    WritePicture(DrawFalseColourPicture(keys, region, scale, options.palette, options.range), device);
}

// The writers for temperatures at hand.

void WriteCsvValues(const TemperatureMatrix &matrix, const QRect &region, char separator, char decimalMark,
                    QIODevice &device)
{
    CsvValueWriter writer(device, separator, decimalMark);
    // The region is in the matrix's own coordinates: row y is taken whole and entered at the left
    // edge.
    for (int y = region.top(); y <= region.bottom(); ++y)
        writer.writeValues(matrix.row(y) + region.left(), region.width());
    writer.finish();
}

void CsvValues(const TemperatureMatrix &matrix, const QRect &region, const ExportOptions &options, QIODevice &device)
{
    WriteCsvValues(matrix, region, options.decimalComma ? ';' : ',', DecimalMark(options), device);
}

void TsvValues(const TemperatureMatrix &matrix, const QRect &region, const ExportOptions &options, QIODevice &device)
{
    WriteCsvValues(matrix, region, '\t', DecimalMark(options), device);
}

void NpyValues(const TemperatureMatrix &matrix, const QRect &region, const ExportOptions &, QIODevice &device)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "rows are written as they lie in memory");
    ChunkedOutput output(device);
    // The header states width and height and must precede the rows, which follow without padding:
    // 640 values are 2560 bytes each.
    const QByteArray start = NpyFloatHeader(region.width(), region.height());
    std::memcpy(output.reserve(start.size()), start.constData(), size_t(start.size()));
    output.commit(start.size());
    const qsizetype bytes = qsizetype(region.width()) * qsizetype(sizeof(float));
    for (int y = region.top(); y <= region.bottom(); ++y) {
        std::memcpy(output.reserve(bytes), matrix.row(y) + region.left(), size_t(bytes));
        output.commit(bytes);
    }
    output.flush();
}

void TiffValues(const TemperatureMatrix &matrix, const QRect &region, const ExportOptions &, QIODevice &device)
{
    TiffFloatWriter tiff(device, region.width(), region.height());
    for (int y = region.top(); y <= region.bottom(); ++y) {
        const float *row = matrix.row(y) + region.left();
        // Each row is filled in the room nextRow() gives and closed by rowDone() before the next
        // is asked for.
        std::copy(row, row + region.width(), tiff.nextRow());
        tiff.rowDone();
    }
    tiff.finish();
}

// A false colour is a colour of the palette, of which there are far fewer
// than 255 levels: the temperatures at hand drawn as the picture of their
// grey levels over their own range.
void PngValues(const TemperatureMatrix &matrix, const QRect &region, const ExportOptions &options, QIODevice &device)
{
    // The range is that of the whole matrix, not of the region, so a temperature gets the same
    // grey level whichever part is exported. Without any temperature there is no range to build
    // levels from.
    const std::optional<TemperatureRange> range = RangeOf(matrix);
    if (!range)
        throw NoPixelWithTemperature();
    const LevelScale levels(*range);
    // As large as the matrix, so that `region` applies to the grey picture unchanged.
    QImage grey(matrix.width(), matrix.height(), QImage::Format_Indexed8);
    if (grey.isNull())
        throw BitmapOutOfMemory(matrix.width(), matrix.height());
    // Level n is the grey (n, n, n), so the picture has the form of a grey bitmap, as GreyKeys is
    // given one.
    QList<QRgb> table;
    for (int level = 0; level < 256; ++level)
        table << qRgb(level, level, level);
    grey.setColorTable(table);
    // quantise() asks for the counts; they are not used afterwards.
    LevelScale::Counts counts;
    for (int y = 0; y < matrix.height(); ++y)
        levels.quantise(matrix.row(y), matrix.width(), grey.scanLine(y), counts);
    EntryFormat format;
    // The decimals are worked out with the format as it stands by default and then set in it,
    // before the table of levels is made from it.
    format.decimals = FewestDistinctDecimals(levels, format);
    WritePicture(DrawFalseColourPicture(GreyKeys(grey), region, TemperatureScale(LevelTable(levels, format)),
                                        options.palette, options.range),
                 device);
}

// The dot goes before each extension, the separator only between them: "tif" and "tiff" with "/"
// give ".tif/.tiff".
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
    // Built once and kept to the program's end, so the references handed out stay valid. The order
    // matters: the first extension of an entry is the one the brief texts name, and entries with
    // the same help text must be neighbours to be joined in the help.
    static const QList<ExportFormat> formats{
        {{QStringLiteral("csv")}, QStringLiteral("Text"), false, WriteCsv, CsvValues},
        {{QStringLiteral("tsv")}, QStringLiteral("Text"), false, WriteTsv, TsvValues},
        {{QStringLiteral("npy")}, QStringLiteral("NumPy"), false, WriteNpy, NpyValues},
        {{QStringLiteral("tif"), QStringLiteral("tiff")}, QStringLiteral("32-bit-Gleitkomma"), false, WriteTiff,
         TiffValues},
        {{QStringLiteral("png")}, QStringLiteral("Falschfarben"), true, WritePng, PngValues},
    };
    return formats;
}

const ExportFormat &ExportFormatOf(const QString &path)
{
    // Only the last suffix counts, in any case: "bild.1.CSV" gives "csv".
    const QString extension = QFileInfo(path).suffix().toLower();
    QStringList allowed;
    for (const ExportFormat &format : ExportFormats()) {
        if (format.extensions.contains(extension))
            return format;
        // Complete by the time of the failure, since the loop then has passed every format.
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
        // Extensions gather until the next entry's help differs, so csv and tsv become ".csv, .tsv
        // (Text)". The test for the last entry stands first, since there is no entry i + 1 to
        // compare then.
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
    // The last one is taken off to stand after "oder": ".csv, .tsv, .npy, .tif oder .png". The
    // list must not be empty here; with a single format the remainder is empty and the "oder" is
    // dropped.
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
