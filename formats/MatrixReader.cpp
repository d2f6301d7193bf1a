#include "formats/MatrixReader.h"

#include "formats/CameraReader.h"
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
    explicit FramesAtHand(QList<TemperatureMatrix> frames) : m_frames(std::move(frames)) {}
    int frameCount() const override { return int(m_frames.size()); }
    TemperatureMatrix frame(int index) override { return m_frames[index]; }

private:
    QList<TemperatureMatrix> m_frames;
};

std::unique_ptr<MatrixReader> OpenTextMatrix(const QString &path, const ValueTransform &transform)
{
    QFile file(path);
    RequireIoSuccess([&file] { return file.open(QIODevice::ReadOnly); });
    const TextMatrix text = ReadTextMatrix(file, transform);
    QList<TemperatureMatrix> frames;
    for (int f = 0; f < text.frameCount(); ++f)
        frames << text.frame(f);
    return std::make_unique<FramesAtHand>(frames);
}

} // namespace

std::unique_ptr<MatrixReader> OpenMatrixFile(const QString &path, const ValueTransform &transform)
{
    return OpenMatrixFile(path, transform, CameraCorrections());
}

std::unique_ptr<MatrixReader> OpenMatrixFile(const QString &path, const ValueTransform &transform,
                                             const CameraCorrections &corrections)
{
    if (QFileInfo(path).isDir())
        throw FolderNotFile();
    // Camera files go by their content: a radiometric JPEG or an FFF frame.
    if (std::unique_ptr<MatrixReader> camera = OpenIfCameraFile(path, corrections))
        return camera;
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
            QStringLiteral("PNG (.png): Graustufen mit 16 Bit, etwa Rohwerte einer Kamera"),
            QStringLiteral("Wärmebildkamera (nach dem Inhalt): radiometrisches JPEG, FFF-Bild (.fff), Folge (.seq); "
                           "Temperaturen mit den Parametern der Kamera")};
}
