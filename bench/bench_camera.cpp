// Camera files straight into the tool, each run as a user runs it, against
// a plain program (this one, started again with "reference") doing the same
// work in the most direct way, also as a whole process:
//
//   import-camera  quendral-tool import of 200 radiometric JPEGs of 640 x 480
//                  into pictures and one table, against reading the same
//                  files, joining their camera segments, decoding the raw
//                  images and durably writing 200 8-bit bitmaps of the same
//                  size and a table.
//   export-camera  quendral-tool export of one 640 x 512 FFF frame to CSV,
//                  against reading and decoding the same frame and durably
//                  writing the CSV's bytes (read from the tool's own output).
//
// The JPEGs carry the structure of a shared camera picture: its constants,
// parameters and raw values, the raw image enlarged. Runs of tool and
// reference take turns, so that both meet the same load of a shared disk.
#include "fffwriter/FffWriter.h"
#include "formats/FffFile.h"
#include "formats/RadiometricJpeg.h"
#include "support/BenchSupport.h"
#include "support/ChildRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPictures = 200;
constexpr int kTurns = 3;

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A frame of the shared picture's camera: its constants and conditions,
// its raw values enlarged to width x height.
SyntheticFrame FrameLikeShared(int width, int height, bool bigEndian)
{
    const QByteArray block =
        FffBlockOfJpeg(ReadAll(QStringLiteral(QUENDRAL_SOURCE_DIR "/tests/data/camera/e60-moving-car.jpg"))).value();
    const FffFrameInfo info = ReadFffFrameInfo(block.constData(), block.size());
    const std::vector<uint16_t> raw = DecodeFffImage(block.constData(), info);
    SyntheticFrame frame;
    frame.width = width;
    frame.height = height;
    frame.bigEndian = bigEndian;
    frame.constants = info.constants;
    frame.emissivity = float(info.recorded.emissivity);
    frame.distance = float(info.recorded.distance);
    frame.reflectedKelvin = float(info.recorded.reflected + 273.15);
    frame.atmosphereKelvin = float(info.recorded.atmosphere + 273.15);
    frame.humidity = float(info.recorded.humidity / 100);
    frame.model = info.model.toLatin1();
    frame.raw.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.raw[size_t(y) * size_t(width) + size_t(x)] =
                raw[size_t(y * info.height / height) * size_t(info.width) + size_t(x * info.width / width)];
    return frame;
}

// --- The reference: the plain way, no line of the tool's readers. ---

quint32 Read32(const char *p, bool big)
{
    return big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
}
quint16 Read16(const char *p, bool big)
{
    return big ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
}

// The camera segments of a JPEG joined, in the order they come.
QByteArray JoinedSegments(const QByteArray &jpeg)
{
    QByteArray block;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xff && uchar(jpeg[at + 1]) != 0xda) {
        const qsizetype length = qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        if (uchar(jpeg[at + 1]) == 0xe1 && jpeg.mid(at + 4, 5) == QByteArray("FLIR\0", 5))
            block.append(jpeg.constData() + at + 12, length - 10);
        at += 2 + length;
    }
    return block;
}

// The raw values of an FFF block, width and height.
std::vector<uint16_t> RawValues(const QByteArray &block, int &width, int &height)
{
    const char *b = block.constData();
    const bool big = Read32(b + 0x14, true) < 200;
    const quint32 directory = Read32(b + 0x18, big), count = Read32(b + 0x1c, big);
    for (quint32 i = 0; i < count; ++i) {
        const char *entry = b + directory + 32 * i;
        if (Read16(entry, big) != 1)
            continue;
        const char *record = b + Read32(entry + 12, big);
        const bool recordBig = Read16(record, big) == 2 ? big : !big;
        width = Read16(record + 2, recordBig);
        height = Read16(record + 4, recordBig);
        std::vector<uint16_t> values(size_t(width) * size_t(height));
        std::memcpy(values.data(), record + 0x20, values.size() * 2);
        if (recordBig)
            for (uint16_t &value : values)
                value = qbswap(value);
        return values;
    }
    return {};
}

QByteArray Bitmap(const std::vector<uint16_t> &raw, int width, int height, uint16_t low, uint16_t high)
{
    const int stride = (width + 3) / 4 * 4;
    const int offset = 54 + 1024;
    QByteArray bmp(offset + stride * height, '\0');
    char *p = bmp.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(bmp.size()), p + 2);
    qToLittleEndian<quint32>(quint32(offset), p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(width, p + 18);
    qToLittleEndian<qint32>(-height, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(8, p + 28);
    qToLittleEndian<quint32>(256, p + 46);
    for (int i = 0; i < 256; ++i)
        p[54 + 4 * i] = p[55 + 4 * i] = p[56 + 4 * i] = char(i);
    const double factor = 254.0 / std::max(1, high - low);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p[offset + y * stride + x] = char(int((raw[size_t(y) * size_t(width) + size_t(x)] - low) * factor + 0.5));
    return bmp;
}

int ReferenceImport(const QString &folder, const QString &output)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    std::vector<std::vector<uint16_t>> pictures;
    int width = 0, height = 0;
    uint16_t low = 65535, high = 0;
    for (const QString &name : names) {
        pictures.push_back(RawValues(JoinedSegments(ReadAll(QDir(folder).filePath(name))), width, height));
        const auto [lo, hi] = std::minmax_element(pictures.back().begin(), pictures.back().end());
        low = std::min(low, *lo);
        high = std::max(high, *hi);
    }
    QDir().mkpath(output);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = QDir(output).filePath(names[i].chopped(4) + QStringLiteral(".bmp"));
        if (!Bench::WriteDurably(name, Bitmap(pictures[size_t(i)], width, height, low, high)))
            return 1;
    }
    QByteArray table;
    for (int level = 0; level < 255; ++level)
        table += QByteArray::number(low + (high - low) * level / 254.0, 'f', 2) + "\r\n";
    return Bench::WriteDurably(output + QStringLiteral(".tm"), table) ? 0 : 1;
}

int ReferenceExport(const QString &frame, const QString &csv, const QString &output)
{
    int width = 0, height = 0;
    const std::vector<uint16_t> raw = RawValues(ReadAll(frame), width, height);
    if (raw.empty())
        return 1;
    return Bench::WriteDurably(output, ReadAll(csv)) ? 0 : 1;
}

// --- The runs. ---

// While it lives, the children's standard output goes to /dev/null: the
// import's summary of 200 pictures is no part of the benchmark's report.
class QuietOutput
{
public:
    QuietOutput() : m_saved(dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietOutput()
    {
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }

private:
    int m_saved;
};

double Run(const QString &program, const QStringList &arguments)
{
    const Bench::ChildRun run = Bench::RunChild(program, arguments);
    if (run.exitCode != 0) {
        std::fprintf(stderr, "%s %s failed\n", qPrintable(program), qPrintable(arguments.join(u' ')));
        std::exit(1);
    }
    return run.seconds;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "reference") == 0) {
        if (argc == 5 && std::strcmp(argv[2], "import") == 0)
            return ReferenceImport(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
        if (argc == 6 && std::strcmp(argv[2], "export") == 0)
            return ReferenceExport(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                                   QString::fromLocal8Bit(argv[5]));
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir folder(QDir::current().filePath(QStringLiteral("bench-camera-XXXXXX")));
    const QString jpegs = folder.filePath(QStringLiteral("jpegs"));
    QDir().mkpath(jpegs);
    QStringList inputs;
    {
        const QByteArray jpeg = RadiometricJpeg(FffBlock(FrameLikeShared(640, 480, true)));
        for (int i = 0; i < kPictures; ++i) {
            inputs << QDir(jpegs).filePath(QStringLiteral("IR_%1.jpg").arg(i, 4, 10, QChar(u'0')));
            QFile file(inputs.back());
            if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
                return 1;
        }
    }
    const QString frame = folder.filePath(QStringLiteral("frame.fff"));
    {
        const QByteArray block = FffBlock(FrameLikeShared(640, 512, false));
        QFile file(frame);
        if (!file.open(QIODevice::WriteOnly) || file.write(block) != block.size())
            return 1;
    }

    // The plain program works on one thread, so the figure is the tool's
    // on one thread too (-j 1); its time on all cores is shown beside it.
    const auto importArguments = [&](const QStringList &jobs) {
        return QStringList{QStringLiteral("import")} + inputs
               + QStringList{QStringLiteral("-o"), folder.filePath(QStringLiteral("tool/")), QStringLiteral("--mask"),
                             folder.filePath(QStringLiteral("tool.tm")), QStringLiteral("--force")}
               + jobs;
    };
    double tool = 1e30, allCores = 1e30, reference = 1e30;
    for (int turn = 0; turn < kTurns; ++turn) {
        const QuietOutput quiet;
        QDir(folder.filePath(QStringLiteral("plain"))).removeRecursively();
        QDir(folder.filePath(QStringLiteral("tool"))).removeRecursively();
        tool = std::min(tool, Run(Bench::ToolPath(), importArguments({QStringLiteral("-j"), QStringLiteral("1")})));
        QDir(folder.filePath(QStringLiteral("tool"))).removeRecursively();
        allCores = std::min(allCores, Run(Bench::ToolPath(), importArguments({})));
        reference = std::min(reference, Run(self, {QStringLiteral("reference"), QStringLiteral("import"), jpegs,
                                                   folder.filePath(QStringLiteral("plain"))}));
    }
    Bench::Report(QStringLiteral("import-camera"), tool / reference, 1.5,
                  QStringLiteral("plain-decode-and-durable-write"),
                  QStringLiteral("seconds=%1 reference=%2 pictures=%3 all-cores=%4")
                      .arg(tool, 0, 'f', 3)
                      .arg(reference, 0, 'f', 3)
                      .arg(kPictures)
                      .arg(allCores, 0, 'f', 3));

    const QString csv = folder.filePath(QStringLiteral("tool.csv"));
    const QString plainCsv = folder.filePath(QStringLiteral("plain.csv"));
    const QString kept = folder.filePath(QStringLiteral("kept.csv"));
    Run(Bench::ToolPath(), {QStringLiteral("export"), frame, QStringLiteral("-o"), kept});
    tool = reference = 1e30;
    for (int turn = 0; turn < kTurns * 2; ++turn) {
        QFile::remove(csv);
        QFile::remove(plainCsv);
        tool = std::min(tool, Run(Bench::ToolPath(), {QStringLiteral("export"), frame, QStringLiteral("-o"), csv}));
        reference = std::min(reference,
                             Run(self, {QStringLiteral("reference"), QStringLiteral("export"), frame, kept, plainCsv}));
    }
    Bench::Report(QStringLiteral("export-camera"), tool / reference, 2,
                  QStringLiteral("plain-decode-and-durable-write"),
                  QStringLiteral("seconds=%1 reference=%2 bytes=%3")
                      .arg(tool, 0, 'f', 4)
                      .arg(reference, 0, 'f', 4)
                      .arg(QFile(kept).size()));
    return 0;
}
