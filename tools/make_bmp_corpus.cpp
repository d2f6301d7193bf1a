// Writes the bitmap conformance corpus into a folder (default: bmp-corpus):
// one <name>.bmp per form and per hostile case, and MANIFEST.txt naming
// what a reader should make of each file. Seeds for fuzzing the loader.
#include "bmpcorpus/BmpCorpus.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

const char *OutcomeName(BmpCorpus::Outcome outcome)
{
    switch (outcome) {
    case BmpCorpus::Outcome::Picture: return "picture";
    case BmpCorpus::Outcome::Invalid: return "invalid";
    case BmpCorpus::Outcome::Truncated: return "truncated";
    case BmpCorpus::Outcome::TooLarge: return "too-large";
    }
    return "?";
}

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bmp-corpus"));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir.path()));
        return 1;
    }
    const QList<BmpCorpus::CorpusFile> files = BmpCorpus::ConformanceFiles() + BmpCorpus::HostileFiles();
    QByteArray manifest;
    bool ok = true;
    for (const BmpCorpus::CorpusFile &file : files) {
        ok &= Write(dir.filePath(file.name + QStringLiteral(".bmp")), file.bytes);
        manifest += file.name.toUtf8() + ".bmp " + OutcomeName(file.outcome) + '\n';
    }
    ok &= Write(dir.filePath(QStringLiteral("MANIFEST.txt")), manifest);
    std::printf("%lld files in %s\n", qlonglong(files.size()), qPrintable(dir.path()));
    return ok ? 0 : 1;
}
