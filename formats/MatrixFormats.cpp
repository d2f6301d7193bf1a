/*
 * Holds the table of matrix formats and answers from it which format a file has and what the help
 * and messages say of the formats. MatrixFormatOf picks a row by content first and by extension
 * second; the caller then calls the row's open function, which builds the reader. The help texts,
 * the brief list of extensions and the refusal message are put together from the same rows, so a
 * new row shows up in them without further changes. Text is the one row without a content test,
 * and several functions tell it by that null pointer.
 */
#include "formats/MatrixFormats.h"

#include "formats/CameraReader.h"
#include "formats/NpyMatrixReader.h"
#include "formats/PngMatrixReader.h"
#include "formats/TextMatrix.h"
#include "formats/TiffMatrixReader.h"

#include <QFileInfo>

namespace {

// A file that was read whole when opened: its frames are at hand.
class FramesAtHand : public MatrixReader
{
public:
    // The frames come with the transform already applied; frame() merely hands them out, and the
    // index must be within frameCount().
    explicit FramesAtHand(QList<TemperatureMatrix> frames, QString leftOut = QString())
        : m_frames(std::move(frames)), m_leftOut(std::move(leftOut))
    {
    }
    int frameCount() const override { return int(m_frames.size()); }
    TemperatureMatrix frame(int index) override { return m_frames[index]; }
    QString leftOut() const override { return m_leftOut; }

private:
    QList<TemperatureMatrix> m_frames;
    QString m_leftOut;
};

std::unique_ptr<MatrixReader> OpenText(QIODevice &device, const QString &, const ValueTransform &transform,
                                       const CameraCorrections &)
{
    // Read to the end here, so the reader returned no longer needs the device.
    const TextMatrix text = ReadTextMatrix(device, transform);
    QList<TemperatureMatrix> frames;
    for (int f = 0; f < text.frameCount(); ++f)
        frames << text.frame(f);
    return std::make_unique<FramesAtHand>(frames, SkippedLinesNote(text));
}

std::unique_ptr<MatrixReader> OpenNpy(QIODevice &device, const QString &, const ValueTransform &transform,
                                      const CameraCorrections &)
{
    return std::make_unique<NpyMatrixReader>(device, transform);
}

std::unique_ptr<MatrixReader> OpenTiff(QIODevice &device, const QString &, const ValueTransform &transform,
                                       const CameraCorrections &)
{
    return std::make_unique<TiffMatrixReader>(device, transform);
}

std::unique_ptr<MatrixReader> OpenPng(QIODevice &device, const QString &, const ValueTransform &transform,
                                      const CameraCorrections &)
{
    return std::make_unique<FramesAtHand>(QList<TemperatureMatrix>{ReadPngMatrix(device, transform)});
}

// A camera's temperatures come from its own constants; no transform applies.
std::unique_ptr<MatrixReader> OpenCamera(QIODevice &device, const QString &name, const ValueTransform &,
                                         const CameraCorrections &corrections)
{
    return std::make_unique<CameraReader>(device, name, corrections);
}

bool IsNpy(QByteArrayView start)
{
    return start.startsWith(QByteArrayView("\x93NUMPY", 6));
}

// Classic TIFF and BigTIFF, of either byte order.
bool IsTiff(QByteArrayView start)
{
    // The marks contain zero bytes, so their length is given as 4; measured as a C string, "MM\0*"
    // would end after "MM" and match far too much.
    for (const char *mark : {"II*\0", "MM\0*", "II+\0", "MM\0+"})
        if (start.startsWith(QByteArrayView(mark, 4)))
            return true;
    return false;
}

bool IsPng(QByteArrayView start)
{
    return start.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8));
}

// Text as TextLines reads it: UTF-16 starts with its byte-order mark, and
// UTF-8 (or any single-byte code) holds no zero byte.
bool LooksLikeText(QByteArrayView start)
{
    // Must come before the search for zero bytes: plain letters in UTF-16 have a zero in every
    // other byte. UTF-16 without its mark is therefore not taken for text.
    if (start.startsWith(QByteArrayView("\xFF\xFE", 2)) || start.startsWith(QByteArrayView("\xFE\xFF", 2)))
        return true;
    // An empty file passes as text too.
    return !start.contains('\0');
}

} // namespace

// Built at the first call and kept until the program ends, so pointers to its rows, as
// MatrixFormatOf returns them, stay valid. Each row needs at least one line of help, extensions in
// lower case, and a test of content unless it is the text row.
const QList<MatrixFormat> &MatrixFormats()
{
    static const QList<MatrixFormat> formats{
        {QStringLiteral("Text"),
         {QStringLiteral("csv"), QStringLiteral("txt"), QStringLiteral("tsv"), QStringLiteral("asc")},
         2,
         nullptr,
         {QStringLiteral("eine Bildzeile je Zeile, getrennt durch \",\", \";\", Tabulator oder Leerzeichen,"),
          QStringLiteral("\".\" oder \",\" als Dezimalzeichen, leere Zelle oder NaN ohne Temperatur, Kopfzeilen und "
                         "eine Spalte \"Frame N\" werden erkannt")},
         OpenText},
        {QStringLiteral("NumPy"),
         {QStringLiteral("npy")},
         1,
         IsNpy,
         {QStringLiteral("2-D (ein Bild) oder 3-D (Bilder), float32/64, int8/16/32, uint8/16/32")},
         OpenNpy},
        {QStringLiteral("TIFF"),
         {QStringLiteral("tif"), QStringLiteral("tiff")},
         1,
         IsTiff,
         {QStringLiteral("ein Kanal, Gleitkomma oder ganze Zahlen, jede Seite ein Bild")},
         OpenTiff},
        {QStringLiteral("PNG"),
         {QStringLiteral("png")},
         1,
         IsPng,
         {QStringLiteral("Graustufen mit 16 Bit, etwa Rohwerte einer Kamera")},
         OpenPng},
        {QStringLiteral("Wärmebildkamera"),
         {QStringLiteral("jpg"), QStringLiteral("fff"), QStringLiteral("seq"), QStringLiteral("csq"), QStringLiteral("jpeg")},
         3,
         IsCameraFileStart,
         {QStringLiteral("radiometrisches JPEG, FFF-Bild oder Folge von FFF-Bildern; Temperaturen mit den"),
          QStringLiteral("Parametern der Kamera, die --emissivity, --distance usw. für den ganzen Lauf ersetzen")},
         OpenCamera},
    };
    return formats;
}

const MatrixFormat *MatrixFormatOf(QByteArrayView start, const QString &name)
{
    // Content outranks the name: a PNG picture called "a.csv" is opened as PNG.
    for (const MatrixFormat &format : MatrixFormats())
        if (format.recognises && format.recognises(start))
            return &format;
    if (!LooksLikeText(start))
        return nullptr;
    // A text file named as a binary format goes to that format's reader,
    // which says what the file lacks.
    const QString extension = QFileInfo(name).suffix().toLower();
    const MatrixFormat *text = nullptr;
    for (const MatrixFormat &format : MatrixFormats()) {
        // "a.npy" holding plain text yields the NumPy row, whose reader then reports the missing
        // signature; "a.dat" or a name without extension matches no row and ends up as text. The
        // name was lowered before, so "A.TIF" counts as "tif".
        if (format.extensions.contains(extension))
            return &format;
        if (!format.recognises)
            text = &format;
    }
    return text;
}

namespace {

QString Extensions(const QStringList &extensions)
{
    QStringList dotted;
    for (const QString &extension : extensions)
        dotted << u'.' + extension;
    return dotted.join(QStringLiteral(", "));
}

} // namespace

Failure UnknownMatrixFormat()
{
    QStringList known;
    for (const MatrixFormat &format : MatrixFormats())
        if (format.recognises)
            known << format.name;
    // Taken off to be joined with "oder": the table gives "NumPy, TIFF, PNG oder Wärmebildkamera".
    // takeLast() needs a non-empty list, so at least one row must have a content test.
    const QString last = known.takeLast();
    const QString named = known.isEmpty() ? last : known.join(QStringLiteral(", ")) + QStringLiteral(" oder ") + last;
    return Failure(QStringLiteral("Kein bekanntes Matrixformat: weder Text noch %1").arg(named));
}

QStringList MatrixFormatDescriptions()
{
    QStringList lines;
    for (const MatrixFormat &format : MatrixFormats()) {
        const QString anyText = format.recognises ? QString() : QStringLiteral(", jede Textdatei");
        // The four texts go in with one call, which replaces all places at once; a "%" followed by
        // a digit in a help text is not taken for a place to fill.
        lines << QStringLiteral("%1 (%2%3): %4").arg(format.name, Extensions(format.extensions), anyText, format.help.first());
        for (qsizetype i = 1; i < format.help.size(); ++i)
            lines << QStringLiteral("    ") + format.help[i];
    }
    return lines;
}

QString MatrixExtensionsInBrief()
{
    QStringList extensions;
    for (const MatrixFormat &format : MatrixFormats())
        extensions << format.extensions.mid(0, format.extensionsInBrief);
    return Extensions(extensions);
}

QString CameraFileExtensions()
{
    for (const MatrixFormat &format : MatrixFormats())
        if (format.open == OpenCamera)
            return Extensions(format.extensions);
    return QString();
}
