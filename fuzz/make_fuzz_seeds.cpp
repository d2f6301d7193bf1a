// Writes the seed inputs of the fuzz targets.
//
//   make_fuzz_seeds bitmap OUT FILE...    each bitmap FILE, cut short and
//                                         with single bits flipped
//   make_fuzz_seeds mask OUT              mask files with every line-end form
//   make_fuzz_seeds roundtrip OUT         entry tables for the round trip
//
// The output is deterministic, so that regenerating the seeds changes the
// folder only when this program or its input changed.

#include "fuzz/MaskModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace {

using Seeds = QList<QPair<QString, QByteArray>>;   // file name, content

// The file, cut at the ends of its headers and in its pixel data, and with
// one bit flipped in each header field that says how to read the rest.
void AddBitmapVariants(Seeds &seeds, const QString &name, const QByteArray &bytes)
{
    const QString stem = QFileInfo(name).completeBaseName();
    seeds.append({stem + QStringLiteral(".bmp"), bytes});
    for (qsizetype cut : {qsizetype(2), qsizetype(14), qsizetype(30), qsizetype(54),
                          bytes.size() / 2, bytes.size() - 1}) {
        if (cut > 0 && cut < bytes.size())
            seeds.append({QStringLiteral("%1.cut%2.bmp").arg(stem).arg(cut), bytes.left(cut)});
    }
    // offset of the pixels, header size, width, height, bits per pixel,
    // compression, colours used
    struct Flip { int offset; int bit; };
    for (const Flip flip : {Flip{10, 3}, Flip{14, 2}, Flip{18, 4}, Flip{22, 7}, Flip{25, 7},
                            Flip{28, 1}, Flip{30, 0}, Flip{46, 1}}) {
        if (flip.offset >= bytes.size())
            continue;
        QByteArray flipped = bytes;
        flipped[flip.offset] = char(flipped[flip.offset] ^ (1 << flip.bit));
        seeds.append({QStringLiteral("%1.flip%2-%3.bmp").arg(stem).arg(flip.offset).arg(flip.bit), flipped});
    }
}

std::optional<Seeds> BitmapSeeds(const QStringList &files)
{
    Seeds bitmaps;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return std::nullopt;
        }
        bitmaps.append({QFileInfo(path).fileName(), file.readAll()});
    }
    Seeds seeds;
    for (const auto &[name, bytes] : bitmaps)
        AddBitmapVariants(seeds, name, bytes);
    return seeds;
}

QByteArray Lines(int count, const QByteArray &lineEnd)
{
    QByteArray file;
    for (int k = 0; k < count; ++k)
        file += QByteArray::number(k % 256) + " \xb0" "C" + lineEnd;
    return file;
}

Seeds MaskSeeds()
{
    return {
        {QStringLiteral("empty.tm"), QByteArray()},
        {QStringLiteral("crlf-256.tm"), Lines(256, "\r\n")},
        {QStringLiteral("cr-256.tm"), Lines(256, "\r")},
        {QStringLiteral("lf-only.tm"), Lines(20, "\n")},
        {QStringLiteral("crlf-300.tm"), Lines(300, "\r\n")},
        {QStringLiteral("no-last-end.tm"), Lines(9, "\r\n") + "last"},
        {QStringLiteral("empty-lines.tm"), QByteArray("\r\n\r\r\n\r\rtext\r\n\r\n")},
        {QStringLiteral("lf-cr.tm"), QByteArray("a\n\rb\n\r\nc\r\n\n")},
        {QStringLiteral("ctrl-z.tm"), Lines(4, "\r\n") + "half\x1a" "after\r\n"},
        {QStringLiteral("ctrl-z-first.tm"), QByteArray("\x1a\r\nunread\r\n")},
        {QStringLiteral("long-line.tm"), QByteArray(1000, 'x') + "\r\nshort\r\n"},
        {QStringLiteral("high-bytes.tm"), QByteArrayLiteral("\x80\x81\x8d\x8f\x90\x9d\xa0\xff\r\n\x00\x01\r\n")},
    };
}

// The input that MaskModel::EntriesFrom turns back into `entries`.
QByteArray EntryInput(const QList<QByteArray> &entries)
{
    QByteArray input;
    for (const QByteArray &entry : entries) {
        if (entry.size() < 255) {
            input += char(entry.size());
        } else {
            input += char(255);
            input += char(entry.size() & 0xff);
            input += char(entry.size() >> 8);
        }
        input += entry;
    }
    return input;
}

Seeds RoundTripSeeds()
{
    QList<QByteArray> plain;
    for (int grey = 0; grey < 256; ++grey)
        plain.append(QByteArray::number(grey) + " \xb0" "C");
    QList<QByteArray> awkward = plain;
    awkward[1] = "with\nline feed";
    awkward[2] = QByteArrayLiteral("\x00\x81\x9d\xff");
    awkward[3] = QByteArray(600, 'w');
    awkward[4] = QByteArray();
    QList<QByteArray> broken = plain;
    broken[5] = "before\r\nafter";
    broken[9] = "cut\x1a" "off";
    return {
        {QStringLiteral("empty-entries"), QByteArray()},
        {QStringLiteral("plain"), EntryInput(plain)},
        {QStringLiteral("awkward"), EntryInput(awkward)},
        {QStringLiteral("line-breaking"), EntryInput(broken)},
    };
}

bool WriteAll(const QDir &dir, const Seeds &seeds)
{
    for (const auto &[name, bytes] : seeds) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s bitmap|mask|roundtrip OUT [FILE...]\n", argv[0]);
        return 2;
    }
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    std::optional<Seeds> seeds;
    if (kind == QLatin1String("bitmap")) {
        QStringList files;
        for (int i = 3; i < argc; ++i)
            files.append(QString::fromLocal8Bit(argv[i]));
        seeds = BitmapSeeds(files);
    } else if (kind == QLatin1String("mask")) {
        seeds = MaskSeeds();
    } else if (kind == QLatin1String("roundtrip")) {
        seeds = RoundTripSeeds();
    } else {
        std::fprintf(stderr, "unknown kind %s\n", argv[1]);
        return 2;
    }
    return seeds && WriteAll(out, *seeds) ? 0 : 1;
}
