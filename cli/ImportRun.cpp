#include "cli/ImportRun.h"

#include "analysis/GermanLocale.h"
#include "formats/GreyBitmapWriter.h"
#include "analysis/LevelTable.h"
#include "formats/MatrixReader.h"
#include "formats/StagedFile.h"
#include "analysis/TemperatureRange.h"
#include "cli/CommandLine.h"
#include "cli/Parallel.h"
#include "cli/ToolOptions.h"
#include "model/Failure.h"
#include "model/MaskTransfer.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <vector>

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
};

// What one input gave in a pass.
struct InputOutcome
{
    std::optional<FileFailure> failure;
    std::optional<TemperatureRange> range;
    std::vector<WrittenPicture> pictures;
    int frameCount = 1;
    QString leftOut;   // what of the input is part of no picture
};

// Calls `use` with the index and matrix of every frame the choice takes.
template <class Use>
void ForEachChosenFrame(MatrixReader &reader, const FrameChoice &choice, Use use)
{
    const int count = reader.frameCount();
    if (choice.kind == FrameChoice::Kind::One && choice.number > count)
        throw Failure(QStringLiteral("Die Datei hat %1 Bild(er), Bild %2 gibt es nicht").arg(count).arg(choice.number));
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
    QString file = input;
    const QString reason = FailureOf([&] { pass(outcome, file); });
    if (!reason.isEmpty()) {
        outcome = InputOutcome();
        outcome.failure = FileFailure{file, reason};
    }
    return outcome;
}

// The first pass when the range comes from the data: each input's range.
InputOutcome RangeOfInput(const ImportRequest &request, const QString &input)
{
    return Guarded(input, [&](InputOutcome &outcome, QString &) {
        const std::unique_ptr<MatrixReader> reader = OpenMatrixFile(input, request.transform);
        outcome.frameCount = reader->frameCount();
        ForEachChosenFrame(*reader, request.frames, [&](int index, const TemperatureMatrix &matrix) {
            const std::optional<TemperatureRange> range = RangeOf(matrix);
            if (!range)
                throw InFrame(WithoutTemperature(), index, outcome.frameCount);
            outcome.range = outcome.range ? Spanning(*outcome.range, *range) : *range;
        });
    });
}

// The pass that writes: each chosen frame of the input becomes a staged
// bitmap. Without a range (one picture, no --min/--max) the frame's own
// range is taken.
InputOutcome WriteInput(const ImportRequest &request, const QString &input,
                        const std::optional<TemperatureRange> &range)
{
    return Guarded(input, [&](InputOutcome &outcome, QString &file) {
        const std::unique_ptr<MatrixReader> reader = OpenMatrixFile(input, request.transform);
        outcome.frameCount = reader->frameCount();
        outcome.leftOut = reader->leftOut();
        ForEachChosenFrame(*reader, request.frames, [&](int index, const TemperatureMatrix &matrix) {
            outcome.range = range ? range : RangeOf(matrix);
            if (!outcome.range)
                throw InFrame(WithoutTemperature(), index, outcome.frameCount);
            WrittenPicture picture;
            picture.output = PictureOutput(request, input, index + 1);
            picture.width = matrix.width();
            picture.height = matrix.height();
            file = picture.output;
            if (!request.force && QFileInfo::exists(picture.output))
                throw ExistingFile();
            picture.file = std::make_unique<StagedFile>(picture.output);
            picture.counts = WriteGreyBitmap(matrix, LevelScale(*outcome.range), picture.file->device());
            picture.file->finish();
            file = input;
            if (picture.counts.noTemperature == qint64(matrix.width()) * matrix.height())
                throw InFrame(WithoutTemperature(), index, outcome.frameCount);
            outcome.pictures.push_back(std::move(picture));
        });
    });
}

// Runs a pass over every input on the threads asked for.
template <class Pass>
std::vector<InputOutcome> OverInputs(const ImportRequest &request, Pass pass)
{
    std::vector<InputOutcome> outcomes(size_t(request.inputs.size()));
    RunInParallel(request.inputs.size(), request.jobs,
                  [&](qsizetype i) { outcomes[size_t(i)] = pass(request.inputs[i]); });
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

QString Number(double value, int significant, const EntryFormat &format)
{
    QLocale locale = format.decimalPoint ? QLocale::c() : GermanLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString number = locale.toString(value, 'g', significant);
    return format.unit.isEmpty() ? number : number + u' ' + format.unit;
}

QString Summary(const ImportRequest &request, const LevelScale &scale, const EntryFormat &format,
                const std::vector<InputOutcome> &outcomes)
{
    QString text = QStringLiteral("Bereich: %1 bis %2 (%3)\n")
                       .arg(Number(scale.range().lowest, 7, format), Number(scale.range().highest, 7, format),
                            request.range ? QStringLiteral("--min/--max")
                                          : QStringLiteral("kleinste und größte Temperatur der Eingaben"));
    text += QStringLiteral("Stufe: %1, größter Fehler: %2 (halbe Stufe), Einträge mit %3 Nachkommastellen\n")
                .arg(Number(scale.step(), 3, format), Number(scale.step() / 2, 3, format))
                .arg(format.decimals);
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const InputOutcome &outcome = outcomes[i];
        if (!outcome.leftOut.isEmpty())
            text += QStringLiteral("%1: %2\n").arg(request.inputs[qsizetype(i)], outcome.leftOut);
        if (request.frames.kind == FrameChoice::Kind::First && outcome.frameCount > 1)
            text += QStringLiteral("%1: %2 Bilder in der Datei, eingelesen ist das erste (--frame N oder --frame all)\n")
                        .arg(request.inputs[qsizetype(i)])
                        .arg(outcome.frameCount);
        for (const WrittenPicture &picture : outcome.pictures)
            text += QStringLiteral("%1 → %2: %3 × %4 Pixel, %5 ohne Temperatur, %6 abgeschnitten\n")
                        .arg(request.inputs[qsizetype(i)], picture.output)
                        .arg(picture.width)
                        .arg(picture.height)
                        .arg(picture.counts.noTemperature)
                        .arg(picture.counts.clipped);
    }
    return text;
}

// The folder of a run with several pictures; true when this run made it.
bool PrepareFolder(const QString &folder)
{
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
    QString name = QFileInfo(input).completeBaseName();
    if (request.frames.kind == FrameChoice::Kind::All)
        name += QStringLiteral("_%1").arg(frame, 4, 10, QChar(u'0'));
    return QDir(request.output).filePath(name + QStringLiteral(".bmp"));
}

int RunImport(const ImportRequest &request)
{
    if (!request.force && QFileInfo::exists(request.table)) {
        ReportFileFailure(request.table, ExistingFile().message());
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

    // The range all pictures share: given, or over all inputs in a first
    // pass (one picture takes its own while it is written).
    std::optional<TemperatureRange> range = request.range;
    if (!range && request.makesFolder()) {
        const std::vector<InputOutcome> ranges =
            OverInputs(request, [&](const QString &input) { return RangeOfInput(request, input); });
        if (ReportFailures(ranges))
            return failed();
        for (const InputOutcome &outcome : ranges)
            range = range ? Spanning(*range, *outcome.range) : outcome.range;
    }
    std::vector<InputOutcome> outcomes =
        OverInputs(request, [&](const QString &input) { return WriteInput(request, input, range); });
    if (ReportFailures(outcomes)) {
        outcomes.clear();   // removes the staged files before their folder
        return failed();
    }
    if (!range)
        range = outcomes.front().range;

    const LevelScale scale(*range);
    EntryFormat format = request.format;
    if (!request.decimalsGiven)
        format.decimals = FewestDistinctDecimals(scale, format);
    QString current = request.table;
    const QString failure = FailureOf([&] {
        SaveMaskFile(request.table, LevelTable(scale, format));
        for (InputOutcome &outcome : outcomes) {
            for (WrittenPicture &picture : outcome.pictures) {
                current = picture.output;
                picture.file->publish();
            }
        }
    });
    if (!failure.isEmpty()) {
        ReportFileFailure(current, failure);
        outcomes.clear();
        return failed();
    }
    PrintOut(Summary(request, scale, format, outcomes));
    return kExitOk;
}
