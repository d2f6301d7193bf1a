// Saving and loading temperature masks, each against the plain way with
// the same bytes in the same run. Saving the table is compared with
// writing its file's bytes from memory as safely (QSaveFile: a new file,
// synced, renamed over the old one); loading it with reading the file into
// one array. A 100 MB file is loaded against reading it through one buffer
// of 1 MiB that is kept between runs, the cost of the input alone (reading
// it into one new array of its size costs far more, almost all of it in
// the fresh memory; it is shown for comparison).
#include "support/BenchSupport.h"

#include "temperature/MaskTransfer.h"
#include "temperature/TemperatureTableModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kBigFileLines = 1000000;
constexpr int kBigFileLineLength = 100;   // CR LF included

void ReadIntoMemory(const QString &path)
{
    static QByteArray buffer(1 << 20, Qt::Uninitialized);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    while (file.read(buffer.data(), buffer.size()) > 0) {
    }
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void Load(const QString &path, TemperatureTableModel &table)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        LoadTemperatureMask(file, table);
}

// A million lines of 100 bytes: 100,000,000 bytes.
bool WriteBigMask(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    for (int line = 0; line < kBigFileLines; ++line) {
        QByteArray text = "Zeile " + QByteArray::number(line) + " Temperatur ";
        text = text.leftJustified(kBigFileLineLength - 2, 'x') + "\r\n";
        block += text;
        if (block.size() >= (1 << 20)) {
            if (file.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return file.write(block) == block.size() && file.flush();
}

QString Seconds(const char *name, double seconds)
{
    return QStringLiteral("%1=%2ms").arg(QLatin1String(name)).arg(seconds * 1000, 0, 'f', 3);
}

} // namespace

int main()
{
    TemperatureTableModel table;
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("tabelle.tm"));
    SaveTemperatureMask(small, table);

    // Small files, 256 lines: the save and the durable write both create,
    // sync and rename a file, so the disk's sync is in both; the load's
    // fixed cost is its 256 table entries.
    const QByteArray smallBytes = ReadAll(small);
    const QString written = dir.filePath(QStringLiteral("geschrieben.tm"));
    // The plain way of saving the same bytes with the same care.
    bool everyWriteDone = true;
    const auto [save, writeSmall] =
        Bench::BestInTurns([&] { SaveTemperatureMask(small, table); },
                           [&] { everyWriteDone = Bench::WriteDurably(written, smallBytes) && everyWriteDone; }, 50);
    if (!everyWriteDone) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(written));
        return 1;
    }
    Bench::Report(QStringLiteral("mask-save"), save / writeSmall, 1.5, QStringLiteral("durable-write"),
                  Seconds("save", save) + u' ' + Seconds("write", writeSmall) +
                      QStringLiteral(" bytes=%1").arg(smallBytes.size()));
    const auto [load, readSmall] = Bench::BestInTurns([&] { Load(small, table); }, [&] { ReadAll(small); }, 200);
    Bench::Report(QStringLiteral("mask-load"), load / readSmall, 5, QStringLiteral("read-all"),
                  Seconds("load", load) + u' ' + Seconds("read", readSmall));

    const QString big = dir.filePath(QStringLiteral("gross.tm"));
    if (!WriteBigMask(big)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(big));
        return 1;
    }
    const double readAllBig = Bench::BestSeconds([&] { ReadAll(big); }, 3);
    const long long residentBefore = Bench::CurrentResidentBytes();
    const auto [readBig, loadBig] = Bench::BestInTurns([&] { ReadIntoMemory(big); }, [&] { Load(big, table); }, 15);
    const long long loadGrowth = Bench::CurrentResidentBytes() - residentBefore;
    Bench::Report(QStringLiteral("mask-load-100mb"), loadBig / readBig, 5, QStringLiteral("read-chunks"),
                  Seconds("load", loadBig) + u' ' + Seconds("read", readBig) + u' ' +
                      Seconds("read-whole", readAllBig) +
                      QStringLiteral(" resident-growth=%1MB").arg(loadGrowth / (1 << 20)));

    return 0;
}
