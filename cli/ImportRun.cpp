#include "cli/ImportRun.h"

#include "analysis/GermanLocale.h"
#include "formats/GreyBitmapWriter.h"
#include "analysis/LevelTable.h"
#include "formats/CameraReader.h"
#include "formats/MatrixReader.h"
#include "formats/PictureTable.h"
#include "formats/StagedSet.h"
#include "analysis/TemperatureRange.h"
#include "cli/CommandLine.h"
#include "cli/Parallel.h"
#include "cli/ToolOptions.h"
#include "model/Failure.h"
#include "model/MaskFile.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <functional>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

QString AllFramesWord()
{
    return QStringLiteral("all");
}

namespace {

// A failure and the file it is about (an input, or an output that exists).
struct FileFailure
{
    QString file;
    QString reason;
};

struct WrittenPicture
{
    QString output;
    int width = 0;
    int height = 0;
    LevelScale::Counts counts;
    std::unique_ptr<StagedFile> file;
    std::unique_ptr<StagedFile> sidecar;   // a camera file's particulars
    TemperatureRange range;
    std::unique_ptr<StagedFile> table;     // with --mask-each
};

// A chosen frame the range pass read, by its index in the file, with what
// the camera recorded of it for a camera's file, and the reader's check
// that the file still holds the bytes the frame uses.
struct ReadFrame
{
    int index = 0;
    TemperatureMatrix matrix;
    std::optional<CameraParticulars> particulars;
    std::function<void()> requireIntact;
};

// What the camera recorded of a frame; none for a file no camera wrote.
std::optional<CameraParticulars> ParticularsOf(const MatrixReader &reader, int index)
{
    if (const auto *camera = dynamic_cast<const CameraReader *>(&reader))
        return camera->particulars(index);
    return std::nullopt;
}

// What one input gave in a pass.
struct InputOutcome
{
    std::optional<FileFailure> failure;
    std::optional<TemperatureRange> range;
    std::vector<WrittenPicture> pictures;
    int frameCount = 1;
    QString leftOut;   // what of the input is part of no picture
    // The range pass's frames, kept for the pass that writes (empty when
    // they were not kept): a text file is then parsed once, not twice.
    std::vector<ReadFrame> kept;
};

// The range pass keeps the frames it read while all it keeps stay within
// this; beyond it, inputs are read again when they are written.
constexpr qint64 kKeptFrameBytes = qint64(256) << 20;

// Calls `use` with the index and matrix of every frame the choice takes.
template <class Use>
void ForEachChosenFrame(MatrixReader &reader, const FrameChoice &choice, Use use)
{
    const int count = reader.frameCount();
    if (choice.kind == FrameChoice::Kind::One && choice.number > count)
        throw NoSuchFrame(count, choice.number);
    const int first = choice.kind == FrameChoice::Kind::One ? choice.number - 1 : 0;
    const int last = choice.kind == FrameChoice::Kind::All ? count - 1 : first;
    for (int index = first; index <= last; ++index) {
        use(index, reader.frame(index));
        reader.requireIntact();
    }
}

// A frame of a file with several is named in a failure.
Failure InFrame(const Failure &failure, int index, int count)
{
    // Index 2 in a file of 5 frames is reported as "Bild 3: ...".
    return count > 1 ? Failure(QStringLiteral("Bild %1: %2").arg(index + 1).arg(failure.message())) : failure;
}

Failure WithoutTemperature()
{
    return Failure(QStringLiteral("Die Matrix hat keine einzige Temperatur"));
}

// Runs `pass` on one input, turning what it throws into the outcome's failure.
template <class Pass>
InputOutcome Guarded(const QString &input, Pass pass)
{
    InputOutcome outcome;
    // The pass gets this by reference and can point it at another file, so the failure names the
    // file being worked on when it was thrown.
    QString file = input;
    const QString reason = FailureOf([&] { pass(outcome, file); });
    if (!reason.isEmpty()) {
        // Drops what the input has gathered so far, including pictures already staged for its
        // earlier frames.
        outcome = InputOutcome();
        outcome.failure = FileFailure{file, reason};
    }
    return outcome;
}

// The first pass when the range comes from the data: each input's range,
// and its frames while `keptBytes`, the bytes of all frames kept, allow.
InputOutcome RangeOfInput(const ImportRequest &request, const QString &input, std::atomic<qint64> &keptBytes)
{
    return Guarded(input, [&](InputOutcome &outcome, QString &) {
        const std::unique_ptr<MatrixReader> reader = OpenMatrixInput(input, request.input);
        outcome.frameCount = reader->frameCount();
        outcome.leftOut = reader->leftOut();
        qint64 bytes = 0;
        bool keep = true;
        ForEachChosenFrame(*reader, request.frames, [&](int index, const TemperatureMatrix &matrix) {
            const std::optional<TemperatureRange> range = RangeOf(matrix);
            if (!range)
                throw InFrame(WithoutTemperature(), index, outcome.frameCount);
            outcome.range = outcome.range ? Spanning(*outcome.range, *range) : *range;
            if (keep) {
                // Frames that share rows count them each time: more than they hold.
                bytes += matrix.storeBytes();
                keep = bytes <= kKeptFrameBytes;
                if (keep)
                    outcome.kept.push_back({index, matrix, ParticularsOf(*reader, index), reader->intactCheck()});
                else
                    outcome.kept.clear();
            }
        });
        if (keep && keptBytes.fetch_add(bytes) + bytes > kKeptFrameBytes) {
            keptBytes.fetch_sub(bytes);
            outcome.kept.clear();
        }
    });
}

// The particulars of a camera's frame, staged beside its picture in the
// run's set. A picture without them must not keep an old picture's, which
// would be taken for its own: the set only puts files in place, so such a
// sidecar is refused rather than removed outside the all or nothing.
std::unique_ptr<StagedFile> StageSidecar(const ImportRequest &request, const StagedSet &set,
                                         const std::optional<CameraParticulars> &particulars, const QString &picture,
                                         QString &file)
{
    file = CameraSidecarPath(picture);
    if (!particulars) {
        if (QFileInfo::exists(file))
            throw Failure(QStringLiteral("Die Angaben der Kamera zum alten Bild würden für das neue gelten; "
                                         "erst die Datei entfernen"));
        return nullptr;
    }
    CheckOutputTarget(file, request.force);
    std::unique_ptr<StagedFile> sidecar = set.stage(file);
    const QByteArray json = CameraSidecarJson(*particulars);
    if (sidecar->device().write(json) != json.size())
        throw Failure(QStringLiteral("Die Angaben der Kamera lassen sich nicht schreiben"));
    sidecar->finish();
    return sidecar;
}

// With --mask-each, a picture's own table, staged beside it in the run's
// set. `file` names it for a failure.
std::unique_ptr<StagedFile> StageOwnTable(const ImportRequest &request, const StagedSet &set, const TableTexts &texts,
                                          const QString &picture, QString &file)
{
    file = PictureTablePath(picture);
    CheckOutputTarget(file, request.force);
    std::unique_ptr<StagedFile> table = set.stage(file);
    WriteMaskFile(table->device(), [&texts](uint8_t grey) { return texts[grey]; });
    table->finish();
    return table;
}

// The levels of a range: the scale, the entries as they are written, and
// the scale measuring each pixel's error against those entries.
struct Levels
{
    LevelScale scale;
    EntryFormat format;
    TableTexts table;
};

Levels LevelsOf(const ImportRequest &request, const TemperatureRange &range)
{
    Levels levels{LevelScale(range), request.format, TableTexts()};
    if (!request.decimalsGiven)
        levels.format.decimals = FewestDistinctDecimals(levels.scale, levels.format);
    levels.table = LevelTable(levels.scale, levels.format);
    levels.scale.measureAgainst(EntryValues(levels.table));
    return levels;
}

// The pass that writes: each chosen frame of the input becomes a staged
// bitmap. Without shared levels (one picture, no --min/--max) the frame's
// own range gives them. Frames the range pass kept (in `read`, its outcome)
// are not read again, but are checked intact once written.
InputOutcome WriteInput(const ImportRequest &request, const QString &input, const std::optional<Levels> &shared,
                        const StagedSet &set, InputOutcome read)
{
    return Guarded(input, [&](InputOutcome &outcome, QString &file) {
        const auto write = [&](int index, const TemperatureMatrix &matrix,
                               const std::optional<CameraParticulars> &particulars) {
            std::optional<Levels> own;
            if (!shared) {
                const std::optional<TemperatureRange> range = RangeOf(matrix);
                if (!range)
                    throw InFrame(WithoutTemperature(), index, outcome.frameCount);
                own = LevelsOf(request, *range);
            }
            const Levels &levels = shared ? *shared : *own;
            outcome.range = levels.scale.range();
            WrittenPicture picture;
            picture.output = PictureOutput(request, input, index + 1);
            picture.width = matrix.width();
            picture.height = matrix.height();
            file = picture.output;
            CheckOutputTarget(picture.output, request.force);
            picture.file = set.stage(picture.output);
            picture.counts = WriteGreyBitmap(matrix, levels.scale, picture.file->device());
            picture.file->finish();
            picture.sidecar = StageSidecar(request, set, particulars, picture.output, file);
            picture.range = levels.scale.range();
            if (request.tablePerPicture)
                picture.table = StageOwnTable(request, set, levels.table, picture.output, file);
            file = input;
            if (picture.counts.noTemperature == qint64(matrix.width()) * matrix.height())
                throw InFrame(WithoutTemperature(), index, outcome.frameCount);
            outcome.pictures.push_back(std::move(picture));
        };
        if (!read.kept.empty()) {
            outcome.frameCount = read.frameCount;
            outcome.leftOut = read.leftOut;
            for (ReadFrame &frame : read.kept) {
                write(frame.index, frame.matrix, frame.particulars);
                frame.requireIntact();
                frame = ReadFrame();   // its memory goes before the next is written
            }
            return;
        }
        const std::unique_ptr<MatrixReader> reader = OpenMatrixInput(input, request.input);
        outcome.frameCount = reader->frameCount();
        outcome.leftOut = reader->leftOut();
        ForEachChosenFrame(*reader, request.frames, [&](int index, const TemperatureMatrix &matrix) {
            write(index, matrix, ParticularsOf(*reader, index));
        });
    });
}

// Runs a pass over every input on the threads asked for; the pass is given
// the input's index.
template <class Pass>
std::vector<InputOutcome> OverInputs(const ImportRequest &request, Pass pass)
{
    std::vector<InputOutcome> outcomes(size_t(request.inputs.size()));
    RunInParallel(request.inputs.size(), request.jobs, [&](qsizetype i) { outcomes[size_t(i)] = pass(i); });
    return outcomes;
}

// Reports every failure; true when there was one.
bool ReportFailures(const std::vector<InputOutcome> &outcomes)
{
    bool failed = false;
    for (const InputOutcome &outcome : outcomes) {
        if (outcome.failure) {
            ReportFileFailure(outcome.failure->file, outcome.failure->reason);
            failed = true;
        }
    }
    return failed;
}

// Writes a number with the decimal sign and unit of the table entries, so that the summary reads
// like the table. `significant` counts significant digits, not decimals.
QString Number(double value, int significant, const EntryFormat &format)
{
    QLocale locale = format.decimalPoint ? QLocale::c() : GermanLocale();
    // Without this the German form of 1234.5 would be "1.234,5", easily misread next to entries
    // with a decimal point.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString number = locale.toString(value, 'g', significant);
    return format.unit.isEmpty() ? number : number + u' ' + format.unit;
}

// `value` to `significant` digits, rounded up, so that the text is never
// below what was measured.
double RoundedUp(double value, int significant)
{
    if (!(value > 0))
        return value;
    const double unit = std::pow(10.0, std::floor(std::log10(value)) - (significant - 1));
    return std::ceil(value / unit * (1 - 1e-12)) * unit;
}

// The values come as 32-bit floats: "25.4" is held as 25.3999996. A
// difference within that resolution of the largest value is the holding,
// not an error of the table.
double StatedError(double measured, const LevelScale &scale)
{
    const double magnitude = std::max(std::abs(scale.range().lowest), std::abs(scale.range().highest));
    return std::max(0.0, measured - magnitude * std::numeric_limits<float>::epsilon());
}

// The range, step, measured error and decimals of a table, each line
// after `indent`.
QString TableLines(const ImportRequest &request, const Levels &levels, const LevelScale::Counts &counts,
                   const QString &origin, const QString &indent = QString())
{
    const LevelScale &scale = levels.scale;
    const EntryFormat &format = levels.format;
    return indent
           + QStringLiteral("Bereich: %1 bis %2 (%3)\n")
                 .arg(Number(scale.range().lowest, 7, format), Number(scale.range().highest, 7, format),
                      request.range ? QStringLiteral("--min/--max") : origin)
           + indent
           + QStringLiteral("Stufe: %1, größter Fehler: %2 (gemessen), Einträge mit %3\n")
                 .arg(Number(scale.step(), 3, format), Number(RoundedUp(StatedError(counts.largestError, scale), 3), 3, format),
                      Counted(format.decimals, QStringLiteral("Nachkommastelle"), QStringLiteral("Nachkommastellen")));
}

// `levels`: of the one table; none with --mask-each.
QString Summary(const ImportRequest &request, const std::optional<Levels> &levels,
                const std::vector<InputOutcome> &outcomes)
{
    QString text;
    if (levels) {
        LevelScale::Counts all;
        for (const InputOutcome &outcome : outcomes)
            for (const WrittenPicture &picture : outcome.pictures)
                all.add(picture.counts);
        text += TableLines(request, *levels, all, QStringLiteral("kleinste und größte Temperatur der Eingaben"));
    }
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const InputOutcome &outcome = outcomes[i];
        if (!outcome.leftOut.isEmpty())
            text += QStringLiteral("%1: %2\n").arg(request.inputs[qsizetype(i)], outcome.leftOut);
        if (request.frames.kind == FrameChoice::Kind::First && outcome.frameCount > 1)
            text += QStringLiteral("%1: %2 Bilder in der Datei, eingelesen ist das erste (--frame N oder --frame %3)\n")
                        .arg(request.inputs[qsizetype(i)])
                        .arg(outcome.frameCount)
                        .arg(AllFramesWord());
        for (const WrittenPicture &picture : outcome.pictures) {
            text += QStringLiteral("%1 → %2: %3 × %4 Pixel, %5 ohne Temperatur, %6 abgeschnitten\n")
                        .arg(request.inputs[qsizetype(i)], picture.output)
                        .arg(picture.width)
                        .arg(picture.height)
                        .arg(picture.counts.noTemperature)
                        .arg(picture.counts.clipped);
            if (picture.table)
                text += QStringLiteral("  Maske %1\n").arg(picture.table->target())
                        + TableLines(request, LevelsOf(request, picture.range), picture.counts,
                                     QStringLiteral("kleinste und größte Temperatur des Bildes"), QStringLiteral("  "));
        }
    }
    return text;
}

// The folder of a run with several pictures; true when this run made it.
bool PrepareFolder(const QString &folder)
{
    // The result tells RunImport whether it may remove the folder again after a failure; a folder
    // that was there before must stay.
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        throw Failure(QStringLiteral("Ist eine Datei, kein Ordner; mehrere Bilder brauchen einen Ordner"));
    if (info.exists())
        return false;
    if (!QDir().mkpath(folder))
        throw Failure(QStringLiteral("Der Ordner kann nicht angelegt werden"));
    return true;
}

} // namespace

QString PictureOutput(const ImportRequest &request, const QString &input, int frame)
{
    if (!request.makesFolder())
        return request.output;
    // Only the last suffix goes: "a.b.csv" gives "a.b", and with Kind::All its frame 7 becomes
    // "a.b_0007.bmp". Numbers above 9999 simply get longer.
    QString name = QFileInfo(input).completeBaseName();
    if (request.frames.kind == FrameChoice::Kind::All)
        name += QStringLiteral("_%1").arg(frame, 4, 10, QChar(u'0'));
    return QDir(request.output).filePath(name + QStringLiteral(".bmp"));
}

int RunImport(const ImportRequest &request)
{
    // Every input is there before any output is looked at, and every name
    // that can be checked before reading is checked.
    for (const QString &input : request.inputs) {
        const QString reason = FailureOf([&] { RequireInputFile(input); });
        if (!reason.isEmpty()) {
            ReportFileFailure(input, reason);
            return kExitFailedFile;
        }
    }
    QString current = request.table;
    QString reason = FailureOf([&] {
        if (!request.tablePerPicture)
            CheckOutputTarget(request.table, request.force);
        if (!request.makesFolder()) {
            current = request.output;
            CheckOutputTarget(request.output, request.force);
        }
    });
    if (!reason.isEmpty()) {
        ReportFileFailure(current, reason);
        return kExitFailedFile;
    }
    bool madeFolder = false;
    if (request.makesFolder()) {
        try {
            madeFolder = PrepareFolder(request.output);
        } catch (const Failure &failure) {
            ReportFileFailure(request.output, failure.message());
            return kExitFailedFile;
        }
    }
    const auto failed = [&] {
        if (madeFolder)
            QDir().rmdir(request.output);
        return int(kExitFailedFile);
    };
    // The set's record lies beside its anchor, where a reader finishes an
    // interrupted run from: the one table, or with --mask-each the name
    // the pictures' folder keeps for the runs that write own tables. A
    // failure names the table or the pictures' output.
    const QString anchor =
        request.tablePerPicture ? PictureTablesAnchor(PictureOutput(request, request.inputs.first(), 1)) : request.table;
    const QString setName = request.tablePerPicture ? request.output : request.table;
    std::optional<StagedSet> set;
    reason = FailureOf([&] {
        set.emplace(anchor, QStringList{request.makesFolder() ? request.output : QFileInfo(request.output).path()});
    });
    if (!reason.isEmpty()) {
        ReportFileFailure(setName, reason);
        return failed();
    }

    // The range all pictures share: given, or over all inputs in a first
    // pass (one picture takes its own while it is written).
    std::optional<TemperatureRange> range = request.range;
    std::vector<InputOutcome> ranges;
    if (!range && request.makesFolder() && !request.tablePerPicture) {
        std::atomic<qint64> keptBytes = 0;
        ranges = OverInputs(request, [&](qsizetype i) { return RangeOfInput(request, request.inputs[i], keptBytes); });
        if (ReportFailures(ranges))
            return failed();
        for (const InputOutcome &outcome : ranges)
            range = range ? Spanning(*range, *outcome.range) : outcome.range;
    }
    std::optional<Levels> shared;
    if (range)
        shared = LevelsOf(request, *range);
    std::vector<InputOutcome> outcomes = OverInputs(request, [&](qsizetype i) {
        return WriteInput(request, request.inputs[i], shared, *set,
                          ranges.empty() ? InputOutcome() : std::move(ranges[size_t(i)]));
    });
    if (ReportFailures(outcomes)) {
        outcomes.clear();   // removes the staged files before their folder
        set.reset();
        return failed();
    }
    std::optional<Levels> levels;
    if (!request.tablePerPicture)
        levels = shared ? *shared : LevelsOf(request, *outcomes.front().range);
    // The pictures and their own tables, then the one table, last.
    current = setName;
    reason = FailureOf([&] {
        std::unique_ptr<StagedFile> tableFile;
        if (levels) {
            tableFile = set->stage(request.table);
            const TableTexts &table = levels->table;
            WriteMaskFile(tableFile->device(), [&table](uint8_t grey) { return table[grey]; });
            tableFile->finish();
        }
        std::vector<StagedFile *> files;
        for (InputOutcome &outcome : outcomes)
            for (WrittenPicture &picture : outcome.pictures)
                for (StagedFile *file : {picture.file.get(), picture.sidecar.get(), picture.table.get()})
                    if (file)
                        files.push_back(file);
        if (tableFile)
            files.push_back(tableFile.get());
        set->commit(files, request.force, current);
    });
    if (!reason.isEmpty()) {
        ReportFileFailure(current.isEmpty() ? setName : current, reason);
        outcomes.clear();
        set.reset();
        return failed();
    }
    PrintOut(Summary(request, levels, outcomes));
    return kExitOk;
}
