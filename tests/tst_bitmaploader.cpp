// The picture loader: every bitmap form of the conformance corpus pixel by
// pixel, the exact failure texts, hostile headers, extensions and sizes.
#include "bmpcorpus/BmpCorpus.h"
#include "bmpcorpus/BmpWriter.h"
#include "model/BitmapLoader.h"
#include "model/Failure.h"
#include "model/RedBlueSwap.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using BmpCorpus::CorpusFile;
using BmpCorpus::Outcome;

// Lets a CorpusFile travel through a QtTest data column, where QFETCH takes it out by type.
Q_DECLARE_METATYPE(BmpCorpus::CorpusFile)

namespace {

// The outcome of one attempt as a value, so that a test can compare the failure text and the
// picture side by side. After a failure the picture is a default one.
struct LoadResult
{
    Picture picture;
    QString failure;   // empty when the picture loaded
};

// Turns a thrown Failure into a LoadResult. Other exceptions pass through and end the test as
// unexpected.
template <typename Load>
LoadResult Attempt(Load &&load)
{
    try {
        return {load(), QString()};
    } catch (const Failure &failure) {
        return {Picture(), failure.message()};
    }
}

LoadResult TryLoad(const QString &path)
{
    return Attempt([&] { return LoadPicture(path); });
}

void WriteFile(const QString &path, const QByteArray &bytes, qint64 sparseSize = 0)
{
    // Names such as "x.y/bild.bmp" need their folder before the file can be opened.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
    // Growing the file adds zeros without writing them, which leaves a hole on file systems that
    // support it. A failed check here leaves just this function, and the caller goes on.
    if (sparseSize > 0)
        QVERIFY(file.resize(sparseSize));
}

QString TooLargeText(qint64 width, qint64 height)
{
    return QStringLiteral("Bitmap ist zu groß: %1 × %2 Pixel brauchen mehr als 1 GiB Speicher").arg(width).arg(height);
}

// Gives the exact text the loader must fail with, empty for a file that must load.
QString ExpectedFailure(const CorpusFile &file)
{
    switch (file.outcome) {
    case Outcome::Picture:
        return QString();
    case Outcome::Invalid:
        return QStringLiteral("Bitmap ist ungültig");
    case Outcome::Truncated:
        return QStringLiteral("Stream-Read-Fehler");
    case Outcome::TooLarge:
        // Width and height come signed from the header bytes themselves, so the expected message
        // names what the file claims and not what the corpus entry expects as a picture.
        return TooLargeText(qFromLittleEndian<qint32>(file.bytes.constData() + BmpCorpus::Field::Width),
                            qFromLittleEndian<qint32>(file.bytes.constData() + BmpCorpus::Field::Height));
    }
    return QString();
}

bool HasTranslucentPixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 255)
                return true;
        }
    }
    return false;
}

// Palette forms stay indexed, plain 24 bits stay 24 bits, the rest widens.
QImage::Format ExpectedFormat(const CorpusFile &file)
{
    // Depths of 1 and 4 bits count here too, as their pixels widen to one index a byte.
    if (file.bitsPerPixel <= 8)
        return QImage::Format_Indexed8;
    if (file.bitsPerPixel == 24 && !file.bitFields)
        return QImage::Format_RGB888;
    // The expected pixels decide, not the header: a file with an alpha channel whose pixels are
    // all opaque is expected as RGB32.
    return HasTranslucentPixel(file.expected) ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

// Empty when equal, otherwise the first differing pixel.
QString FirstDifference(const QImage &actual, const QImage &expected)
{
    // Compared first so that the pixel reads below stay within both pictures. pixel() resolves
    // palettes, hence pictures of different formats can be equal here; the format needs its own
    // check.
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x).arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
        }
    }
    return QString();
}

CorpusFile ConformanceFile(const QString &name)
{
    for (const CorpusFile &file : BmpCorpus::ConformanceFiles()) {
        if (file.name == name)
            return file;
    }
    // qFatal ends the program, so a mistyped name cannot go unnoticed and no value has to be
    // returned.
    qFatal("no corpus file %s", qPrintable(name));
}

// A bitmap header with grey palette and no pixel data, for files whose
// pixels are a sparse hole (big pictures without big files on disk).
QByteArray BigHeader(int bitsPerPixel, qint32 width, qint32 height)
{
    BmpCorpus::BmpForm form;
    form.bitsPerPixel = bitsPerPixel;
    QList<QRgb> palette;
    // The depth sits in the loop condition, so deeper forms get an empty palette. Entry 0 is
    // black, the colour the zeros of a sparse hole then show.
    for (int i = 0; bitsPerPixel <= 8 && i < 256; ++i)
        palette.append(qRgb(i, i, i));
    return BmpCorpus::AssembleBmp(form, width, height, palette, QByteArray());
}

qint64 SparseSize(const QByteArray &header, int bitsPerPixel, qint64 width, qint64 height)
{
    // Rows are padded to 4 bytes: 17 pixels of 8 bits give (136 + 31) / 32 * 4 = 20 bytes. The sum
    // is done in qint64, as the files reach a gigabyte.
    return header.size() + (width * bitsPerPixel + 31) / 32 * 4 * height;
}

} // namespace

class TestBitmapLoader : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and data row; without the folder the test is not
    // run.
    void init() { QVERIFY(m_dir.isValid()); }

    // QtTest pairs a function with its table by the suffix _data, so the two names have to change
    // together.
    void loadsCorpusFile_data();
    void loadsCorpusFile();
    void readsFromTheDevicePosition();
    void shortFileFailsBeforeReadingPixels();
    void readsRowsAcrossChunks_data();
    void readsRowsAcrossChunks();
    void extensions_data();
    void extensions();
    void refusesPictureOverMemoryCap();
    void opensLargestSensiblePictures_data();
    void opensLargestSensiblePictures();
    void fuzzFindings_data();
    void fuzzFindings();
    void swapsRedAndBlueEveryWay_data();
    void swapsRedAndBlueEveryWay();

private:
    // One folder for the whole run. Tests that reuse a file name rely on WriteFile truncating the
    // old file.
    QTemporaryDir m_dir;
};

void TestBitmapLoader::loadsCorpusFile_data()
{
    QTest::addColumn<CorpusFile>("file");
    // The name serves as row title and, in the test, as file name, so it must suit both.
    for (const CorpusFile &file : BmpCorpus::ConformanceFiles() + BmpCorpus::HostileFiles())
        QTest::newRow(qPrintable(file.name)) << file;
}

void TestBitmapLoader::loadsCorpusFile()
{
    QFETCH(CorpusFile, file);
    const QString path = m_dir.filePath(file.name + QStringLiteral(".bmp"));
    WriteFile(path, file.bytes);

    const LoadResult result = TryLoad(path);
    // Compared for good files as well, where the expected text is empty; an unexpected failure
    // thus shows its message.
    QCOMPARE(result.failure, ExpectedFailure(file));
    if (file.outcome != Outcome::Picture)
        return;
    const Picture &picture = result.picture;
    QCOMPARE(picture.kind, Picture::Kind::Bitmap);
    QCOMPARE(picture.filePath, path);
    QCOMPARE(picture.fileBitsPerPixel, file.bitsPerPixel);
    // Checked apart from the pixels, because the comparison below sees just colours.
    QCOMPARE(picture.image.format(), ExpectedFormat(file));
    const QString difference = FirstDifference(picture.image, file.expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestBitmapLoader::readsFromTheDevicePosition()
{
    const CorpusFile file = ConformanceFile("bpp8-grey");   // 17 pixels a row, 3 bytes padding
    QByteArray bytes = QByteArray("leading bytes") + file.bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // "leading bytes" is 13 characters long, so the bitmap starts here.
    QVERIFY(buffer.seek(13));

    const LoadResult result = Attempt([&] { return ReadBitmap(buffer); });
    QCOMPARE(result.failure, QString());
    QVERIFY(FirstDifference(result.picture.image, file.expected).isEmpty());

    // One pixel byte fewer than needed, fewer than the leading bytes: the
    // size counts from the device position.
    bytes.chop(4);
    // With 4 bytes gone, the buffer as a whole is still 9 bytes longer than the bitmap. A check
    // against the full device size would let it pass; one against the bytes left after position 13
    // finds it short.
    QBuffer shorter(&bytes);
    QVERIFY(shorter.open(QIODevice::ReadOnly));
    QVERIFY(shorter.seek(13));
    QCOMPARE(Attempt([&] { return ReadBitmap(shorter); }).failure, QStringLiteral("Stream-Read-Fehler"));
}

// A header claiming 10000 × 10000 24-bit pixels (300 MB, under the cap) in
// a small file is refused from the sizes alone: no picture is allocated and
// nothing of the pixel data is read.
void TestBitmapLoader::shortFileFailsBeforeReadingPixels()
{
    // The pixels would need 10000 rows of 30000 bytes; 100000 bytes follow the header.
    QByteArray bytes = BigHeader(24, 10000, 10000) + QByteArray(100000, '\x7f');
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(Attempt([&] { return ReadBitmap(buffer); }).failure, QStringLiteral("Stream-Read-Fehler"));
    // The error text alone would also fit a loader that read until the data ran out. The position
    // tells them apart: at most 54 bytes may have been consumed.
    QVERIFY2(buffer.pos() <= 54, qPrintable(QString::number(buffer.pos())));
}

void TestBitmapLoader::readsRowsAcrossChunks_data()
{
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("topDown");
    // Rows are read in chunks of about 1 MiB, rows longer than that one by one.
    QTest::newRow("8-bit, two chunks") << 8 << 1501 << 900 << false;
    // An odd count of 4-bit pixels ends in half a byte: 3001 pixels take 1501 bytes, padded to
    // 1504. Times 800 rows that is 1203200 bytes, just over the 1048576 of one chunk.
    QTest::newRow("4-bit, two chunks") << 4 << 3001 << 800 << false;
    // Rows of 2103 bytes padded to 2104 make 2524800 bytes, between two and three MiB.
    QTest::newRow("24-bit, three chunks") << 24 << 701 << 1200 << false;
    QTest::newRow("24-bit top-down, three chunks") << 24 << 701 << 1200 << true;
    QTest::newRow("8-bit, rows longer than a chunk") << 8 << 1100001 << 2 << false;
    // A row takes 1050003 bytes, padded to 1050004, which is 1428 more than 1 MiB.
    QTest::newRow("24-bit, rows longer than a chunk") << 24 << 350001 << 3 << false;
}

void TestBitmapLoader::readsRowsAcrossChunks()
{
    QFETCH(int, bitsPerPixel);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, topDown);
    QImage source(width, height, bitsPerPixel <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    // 16 for 4 bits and 256 for 8. For 24 bits it is 256 as well, but the palette is not used
    // then.
    const int colours = 1 << std::min(bitsPerPixel, 8);
    QList<QRgb> palette;
    // Red rises with the index, by 17 a step for 16 colours and by 1 for 256, so no two entries
    // are equal and a wrong index shows up as a wrong colour.
    for (int i = 0; i < colours; ++i)
        palette.append(qRgb(i * 255 / (colours - 1), (i * 77) % 256, 255 - i * 255 / (colours - 1)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Neighbouring rows differ by 7, which exposes a row repeated or skipped at a chunk
            // border. x * 3 alone would repeat after 256 pixels; x >> 8 shifts the pattern there,
            // so a misplaced stretch of a long row is seen too.
            const int v = x * 3 + y * 7 + (x >> 8);
            if (bitsPerPixel <= 8)
                source.scanLine(y)[x] = uchar(v % colours);
            else
                reinterpret_cast<QRgb *>(source.scanLine(y))[x] = qRgb(v % 256, y % 256, (x >> 4) % 256);
        }
    }
    // Set after the pixels; scanLine above wrote bare indices, which need no table yet.
    if (bitsPerPixel <= 8)
        source.setColorTable(palette);
    BmpCorpus::BmpForm form;
    form.bitsPerPixel = bitsPerPixel;
    form.topDown = topDown;
    const BmpCorpus::EncodedBmp encoded = BmpCorpus::EncodeBmp(source, form);
    const QString path = m_dir.filePath(QStringLiteral("chunks.bmp"));
    WriteFile(path, encoded.bytes);

    const LoadResult result = TryLoad(path);
    QCOMPARE(result.failure, QString());
    const QString difference = FirstDifference(result.picture.image, encoded.expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestBitmapLoader::extensions_data()
{
    QTest::addColumn<QString>("name");      // relative to the temporary folder
    QTest::addColumn<QString>("contents");  // "bmp", "ico", "bytes", "folder" or "none"
    QTest::addColumn<QString>("failure");   // "%1" stands for the full path
    QTest::addColumn<int>("kind");

    // Kinds travel as int, so the enumeration needs no metatype of its own.
    const int bitmap = int(Picture::Kind::Bitmap);
    const int icon = int(Picture::Kind::Icon);
    const int none = int(Picture::Kind::Empty);
    QTest::newRow("capitals") << "bild.BMP" << "bmp" << "" << bitmap;
    QTest::newRow("camera name with colons") << "IR_12:30:05.bmp" << "bmp" << "" << bitmap;
    QTest::newRow("backslash in name") << "a\\b.Bmp" << "bmp" << "" << bitmap;
    QTest::newRow("two dots") << "a.b.bmp" << "bmp" << "" << bitmap;
    QTest::newRow("dotted folder") << "x.y/bild.bmp" << "bmp" << "" << bitmap;
    // The dot of the folder must not count as the start of an extension; the message shows an
    // empty one.
    QTest::newRow("dotted folder, name without dot") << "x.y/bild" << "bmp" << "Unbekannte Bilddateierweiterung (.)" << none;
    QTest::newRow("ends in dot") << "bild." << "bmp" << "Unbekannte Bilddateierweiterung (.)" << none;
    // The contents are a sound bitmap, so the refusal can come from the name alone, and the
    // message keeps the spelling as typed.
    QTest::newRow("jpg as typed") << "bild.JpG" << "bmp" << "Unbekannte Bilddateierweiterung (.JpG)" << none;
    QTest::newRow("bmp not last") << "bild.bmp.txt" << "bmp" << "Unbekannte Bilddateierweiterung (.txt)" << none;
    QTest::newRow("missing file") << "fehlt.bmp" << "none" << "Datei %1 kann nicht geöffnet werden" << none;
    // The path exists but cannot be opened as a file, and gives the same text as a missing one.
    QTest::newRow("folder named .bmp") << "ordner.bmp" << "folder" << "Datei %1 kann nicht geöffnet werden" << none;
    QTest::newRow("icon") << "symbol.ico" << "ico" << "" << icon;
    QTest::newRow("icon capitals") << "symbol.ICO" << "ico" << "" << icon;
    QTest::newRow("broken icon") << "kaputt.ico" << "bytes" << "Symbol ist ungültig" << none;
    QTest::newRow("wmf") << "bild.wmf" << "bytes" << "Metadateien (.wmf) können hier nicht angezeigt werden" << none;
    QTest::newRow("emf capitals") << "bild.EMF" << "bytes" << "Metadateien (.EMF) können hier nicht angezeigt werden" << none;
}

void TestBitmapLoader::extensions()
{
    QFETCH(QString, name);
    QFETCH(QString, contents);
    QFETCH(QString, failure);
    QFETCH(int, kind);
    const QString path = m_dir.filePath(name);
    const CorpusFile bitmap = ConformanceFile("bpp24");
    QImage iconImage(16, 16, QImage::Format_ARGB32);
    iconImage.fill(qRgba(10, 200, 30, 255));

    if (contents == QLatin1String("bmp")) {
        WriteFile(path, bitmap.bytes);
    } else if (contents == QLatin1String("bytes")) {
        // The explicit length keeps the zero bytes, at which the literal would otherwise end.
        WriteFile(path, QByteArray("\x01\x00\x09\x00 some bytes", 16));
    } else if (contents == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (contents == QLatin1String("ico")) {
        QImageWriter writer(path, "ico");
        QVERIFY2(writer.write(iconImage), qPrintable(writer.errorString()));
    }

    const LoadResult result = TryLoad(path);
    // arg() is called just where there is a place to fill, as it prints a warning for a text
    // without one.
    QCOMPARE(result.failure, failure.contains(QLatin1String("%1")) ? failure.arg(path) : failure);
    // After a failure this is the kind of the default picture, which the table gives as Empty.
    QCOMPARE(int(result.picture.kind), kind);
    if (kind == int(Picture::Kind::Bitmap))
        QVERIFY(FirstDifference(result.picture.image, bitmap.expected).isEmpty());
    if (kind == int(Picture::Kind::Icon)) {
        QCOMPARE(result.picture.image.size(), iconImage.size());
        // The icon has one opaque colour throughout, so a single pixel is enough to compare.
        QCOMPARE(result.picture.image.pixel(5, 7), iconImage.pixel(5, 7));
    }
    if (kind != int(Picture::Kind::Empty))
        QCOMPARE(result.picture.filePath, path);
}

// A sound 8-bit file (a sparse 1.1 GB file) whose picture needs more than
// the 1 GiB cap.
void TestBitmapLoader::refusesPictureOverMemoryCap()
{
    const QString path = m_dir.filePath(QStringLiteral("riesig.bmp"));
    const QByteArray header = BigHeader(8, 33000, 33000);
    // 33000 rows of 33000 bytes are 1089000000 bytes against a cap of 1073741824. The file gets
    // its full length, so that missing data cannot be the ground for refusing it.
    WriteFile(path, header, SparseSize(header, 8, 33000, 33000));
    QCOMPARE(TryLoad(path).failure, TooLargeText(33000, 33000));
}

void TestBitmapLoader::opensLargestSensiblePictures_data()
{
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("format");
    // 256000000 bytes of pixels here and 192000000 in the next row: above Qt's default limit,
    // below the loader's 1 GiB.
    QTest::newRow("16000 x 16000 grey") << 8 << 16000 << int(QImage::Format_Indexed8);
    QTest::newRow("8000 x 8000 colour") << 24 << 8000 << int(QImage::Format_RGB888);
}

// Beyond the 128 MB Qt refuses by default.
void TestBitmapLoader::opensLargestSensiblePictures()
{
    QFETCH(int, bitsPerPixel);
    QFETCH(int, side);
    QFETCH(int, format);
    const QString path = m_dir.filePath(QStringLiteral("gross.bmp"));
    const QByteArray header = BigHeader(bitsPerPixel, side, side);
    WriteFile(path, header, SparseSize(header, bitsPerPixel, side, side));

    const LoadResult result = TryLoad(path);
    QCOMPARE(result.failure, QString());
    QCOMPARE(result.picture.image.size(), QSize(side, side));
    QCOMPARE(int(result.picture.image.format()), format);
    // The last pixel lies in the hole, which reads as zeros: palette entry 0, or three zero colour
    // bytes, both black.
    QCOMPARE(result.picture.image.pixel(side - 1, side - 1), qRgb(0, 0, 0));
    // Removed at once instead of with the folder, so that the big files do not pile up.
    QVERIFY(QFile::remove(path));
}

void TestBitmapLoader::fuzzFindings_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<QRgb>("pixel");   // of the 1 x 1 picture
    // Fuzzing found both in the image library's reader that loaded bitmaps
    // before our own decoder: the first came back with a depth of 8 bits,
    // the second as a 1 x 257 picture from a header claiming another size.
    QTest::newRow("4-bit 1 x 1, one palette colour")
        << QStringLiteral("bpp4-one-colour-1x1.bmp") << QString() << 4 << qRgb(7, 7, 7);
    // Depth and pixel are placeholders in this row; the test returns once the failure text has
    // matched.
    QTest::newRow("info header of 1 byte")
        << QStringLiteral("info-header-size-1.bmp") << QStringLiteral("Bitmap ist ungültig") << 0 << QRgb(0);
}

// Inputs from fuzz/regressions/fuzz_bitmap, with what each must give.
void TestBitmapLoader::fuzzFindings()
{
    QFETCH(QString, fixture);
    QFETCH(QString, failure);
    QFETCH(int, bitsPerPixel);
    QFETCH(QRgb, pixel);
    // Read from the source tree, whose path is compiled in, and not from the temporary folder.
    const LoadResult result = TryLoad(QStringLiteral(QUENDRAL_SOURCE_DIR "/fuzz/regressions/fuzz_bitmap/") + fixture);
    QCOMPARE(result.failure, failure);
    if (!failure.isEmpty())
        return;
    // The depth of the file, 4, not that of the loaded picture, which holds one index a byte.
    QCOMPARE(result.picture.fileBitsPerPixel, bitsPerPixel);
    QCOMPARE(result.picture.image.size(), QSize(1, 1));
    QCOMPARE(result.picture.image.pixel(0, 0), pixel);
}


void TestBitmapLoader::swapsRedAndBlueEveryWay_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("offset");   // of the row and the line from 16-byte alignment
    QTest::addColumn<bool>("inPlace");
    // Widths around the vector step of five pixels and the 16 bytes it
    // loads, and a camera's; offsets through one vector.
    for (const int width : {0, 1, 4, 5, 6, 9, 10, 11, 16, 21, 640, 8001}) {
        // At offset 0 the row starts on a 16-byte boundary; the other offsets force unaligned
        // loads and stores.
        for (const int offset : {0, 1, 3, 7, 15}) {
            for (const bool inPlace : {false, true})
                QTest::addRow("%d px, offset %d%s", width, offset, inPlace ? ", in place" : "")
                    << width << offset << inPlace;
        }
    }
}

void TestBitmapLoader::swapsRedAndBlueEveryWay()
{
    QFETCH(int, width);
    QFETCH(int, offset);
    QFETCH(bool, inPlace);
    // Guard bytes after the pixels: no way may write beyond them.
    constexpr int kGuard = 32;
    const qsizetype bytes = qsizetype(width) * 3;
    QByteArray source(bytes, Qt::Uninitialized);
    // A fixed generator seeded by the width: the bytes look random, yet a failing row fails the
    // same way when run again. The top byte is taken, since the low bits of such a generator
    // repeat quickly.
    quint32 noise = 7u + quint32(width);
    for (char &c : source) {
        noise = noise * 1664525u + 1013904223u;
        c = char(noise >> 24);
    }
    QByteArray expected = source;
    // The reference, made without the functions under test: bytes 1 2 3 of a pixel become 3 2 1.
    for (qsizetype i = 0; i < bytes; i += 3)
        std::swap(expected[i], expected[i + 2]);

    using Copy = void (*)(const uchar *, uchar *, qint64);
    QList<std::pair<const char *, Copy>> ways{{"bytewise", CopySwappingRedAndBlueBytewise},
                                              {"chosen", CopySwappingRedAndBlue}};
    // Called just where the processor has the instructions, as they would end the program
    // elsewhere.
    if (SwapWithSsse3Available())
        ways.append({"ssse3", CopySwappingRedAndBlueSsse3});
    for (const auto &[name, copy] : ways) {
        // Room for 16-byte alignment, the offset, the pixels and the guard.
        QByteArray memory(16 + offset + bytes + kGuard, '\x5a');
        QByteArray rowMemory(16 + offset + bytes + kGuard, '\x5a');
        const auto at = [offset](QByteArray &block) {
            auto *start = reinterpret_cast<uchar *>(block.data());
            // Moves up to the next multiple of 16, then by the offset. A block starting 8 past a
            // boundary skips 8 bytes, an aligned one none thanks to the second % 16. At most 15
            // are skipped, so the 16 spare bytes suffice.
            return start + (16 - reinterpret_cast<quintptr>(start) % 16) % 16 + offset;
        };
        uchar *line = at(memory);
        // In place, source and target are the same bytes, so a way that stores over pixels it has
        // yet to load gives a wrong result. Otherwise both blocks share the same offset.
        uchar *row = inPlace ? line : at(rowMemory);
        // Filled anew for each way, because an in-place copy has changed its source.
        std::memcpy(row, source.constData(), size_t(bytes));
        copy(row, line, width);
        QVERIFY2(QByteArray(reinterpret_cast<const char *>(line), bytes) == expected, name);
        // The bytes behind the last pixel must still hold the filler. A vector store of 16 bytes
        // for 5 pixels, which are 15, would spill there at the end of a row.
        QVERIFY2(QByteArray(reinterpret_cast<const char *>(line + bytes), kGuard) == QByteArray(kGuard, '\x5a'), name);
    }
}

// Runs with a QCoreApplication and so needs no display; loading into a QImage does not ask for
// more.
QTEST_GUILESS_MAIN(TestBitmapLoader)
#include "tst_bitmaploader.moc"
