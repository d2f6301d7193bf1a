#include "formats/MatrixReader.h"

#include "formats/NpyMatrixReader.h"
#include "formats/PngMatrixReader.h"
#include "formats/TextMatrix.h"
#include "formats/TiffMatrixReader.h"
#include "model/Failure.h"
#include "model/IoFailure.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A file that was read whole when opened: its frames are at hand.
class FramesAtHand : public MatrixReader
{
public:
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

std::unique_ptr<MatrixReader> OpenTextMatrix(const QString &path, const ValueTransform &transform)
{
    QFile file(path);
    RequireIoSuccess([&file] { return file.open(QIODevice::ReadOnly); });
    const TextMatrix text = ReadTextMatrix(file, transform);
    QList<TemperatureMatrix> frames;
    for (int f = 0; f < text.frameCount(); ++f)
        frames << text.frame(f);
    return std::make_unique<FramesAtHand>(frames, SkippedLinesNote(text));
}

} // namespace

std::unique_ptr<MatrixReader> OpenMatrixFile(const QString &path, const ValueTransform &transform)
{
    if (QFileInfo(path).isDir())
        throw FolderNotFile();
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"npy")
        return std::make_unique<NpyMatrixReader>(path, transform);
    if (extension == u"tif" || extension == u"tiff")
        return std::make_unique<TiffMatrixReader>(path, transform);
    if (extension == u"png")
        return std::make_unique<FramesAtHand>(QList<TemperatureMatrix>{ReadPngMatrix(path, transform)});
    return OpenTextMatrix(path, transform);
}

QStringList MatrixFormatDescriptions()
{
    return {QStringLiteral("Text (.csv, .txt, .tsv, .asc, jede Textdatei): eine Bildzeile je Zeile, getrennt durch \",\", "
                           "\";\", Tabulator oder Leerzeichen,"),
            QStringLiteral("    \".\" oder \",\" als Dezimalzeichen, leere Zelle oder NaN ohne Temperatur, Kopfzeilen und "
                           "eine Spalte \"Frame N\" werden erkannt"),
            QStringLiteral("NumPy (.npy): 2-D (ein Bild) oder 3-D (Bilder), float32/64, int8/16/32, uint8/16/32"),
            QStringLiteral("TIFF (.tif, .tiff): ein Kanal, Gleitkomma oder ganze Zahlen, jede Seite ein Bild"),
            QStringLiteral("PNG (.png): Graustufen mit 16 Bit, etwa Rohwerte einer Kamera")};
}
