#pragma once

#include "measurements/Measurement.h"
#include "measurements/MeasurementPlan.h"
#include "analysis/EnumWords.h"
#include "analysis/Palette.h"
#include "measurements/PixelRegion.h"
#include "analysis/TemperatureRange.h"
#include "analysis/TableBuilder.h"
#include "analysis/TemperatureScale.h"
#include "cli/CommandLine.h"
#include "formats/OutputTarget.h"
#include "model/Failure.h"
#include "model/Picture.h"
#include "model/QuotedText.h"

#include <QList>
#include <QRect>
#include <iterator>
#include <optional>

// The options several subcommands take, each defined here once, and the
// inputs they name.

// The pictures the command line names, refused when there is none.
QStringList RequiredImages(const CommandLine &commandLine);

// --mask MASKE.tm, refused when missing.
QCommandLineOption MaskOption();
QString RequiredMask(const CommandLine &commandLine);

// --mask MASKE.tm of the commands that read temperatures: one table for
// all pictures; without it each picture's own beside it (PictureTablePath).
QCommandLineOption PictureMaskOption();
// The table --mask names, empty when it is not given.
QString OptionalMask(const CommandLine &commandLine);

// -o / --output, refused when missing.
QCommandLineOption OutputOption(const QString &valueName, const QString &description);
QString RequiredOutput(const CommandLine &commandLine);

// --region X,Y,W,H, refused when malformed.
QCommandLineOption RegionOption();
std::optional<PixelRegion> RegionArgument(const CommandLine &commandLine);

// -j / --jobs N: threads, all cores by default.
QCommandLineOption JobsOption();
int JobsArgument(const CommandLine &commandLine);

// --force: an existing output file is replaced (ExistingFile() refuses
// one without it).
QCommandLineOption ForceOption();

// --decimals N, --unit TEXT and --decimal-point: how the entries of a
// table that the command writes read. `decimalsDefault` says in the help
// what holds without --decimals.
QList<QCommandLineOption> EntryFormatOptions(const QString &decimalsDefault);
// The format they give; `decimals` when --decimals is not given.
EntryFormat EntryFormatArgument(const CommandLine &commandLine, int decimals);

// "table (Vorgabe), csv oder json": the words of a choice for an option's
// help, the first the default.
QString ChoicesWithDefault(const QStringList &words);

// An option whose value names one of the values of an enum by its word,
// NamesOf(value).word.
template <class Value>
class ChoiceOption
{
public:
    // `choices` in the order the help lists them, the default first.
    // `refusal` begins the message for an unknown name: "Unbekannte Palette".
    template <size_t N>
    ChoiceOption(QString name, QString description, const Value (&choices)[N], QString refusal)
        : m_name(std::move(name)), m_description(std::move(description)), m_choices(std::begin(choices), std::end(choices)),
          m_refusal(std::move(refusal))
    {
    }

    QCommandLineOption option() const
    {
        return QCommandLineOption(m_name, m_description, m_name.toUpper(), NamesOf(m_choices.first()).word);
    }

    Value value(const CommandLine &commandLine) const
    {
        const QString given = commandLine.parser().value(m_name);
        for (const Value value : m_choices)
            if (NamesOf(value).word == given)
                return value;
        commandLine.refuse(
            QStringLiteral("%1 %2 (%3)").arg(m_refusal, QuotedText(given), WordsOf(m_choices).join(QStringLiteral(", "))));
    }

private:
    QString m_name;
    QString m_description;
    QList<Value> m_choices;
    QString m_refusal;
};

// --palette with the words of kPalettes: the colours of a false-colour picture.
const ChoiceOption<Palette> &PaletteChoice();

// --min LO --max HI: a range of temperatures, given together, LO below HI;
// what they are the ends of each command says in their descriptions.
QList<QCommandLineOption> RangeOptions(const QString &lowDescription, const QString &highDescription);
std::optional<TemperatureRange> RangeArgument(const CommandLine &commandLine);

// The ends of the false-colour scale.
QList<QCommandLineOption> ScaleRangeOptions();

// --spot, --box, --line, --delta, --isotherm (each repeatable) and --measure FILE.
void AddMeasurementOptions(CommandLine &commandLine);

// The words of a measurement file, for a command's help.
QString MeasurementFileHelp();

// The measurements a command line asks for. The options' words are checked
// while parsing; a measurement file is read when the job runs.
struct MeasurementRequest
{
    QString file;                    // --measure; empty when not given
    QList<Measurement> fromOptions;  // spots, boxes, lines, deltas in the order given
    bool isEmpty() const { return file.isEmpty() && fromOptions.isEmpty(); }
};
MeasurementRequest MeasurementArguments(const CommandLine &commandLine);

// The file's plan, the options' measurements after the file's common ones,
// every picture's set named and checked (CheckPlan). Throws Failure, which
// belongs to the measurement file.
MeasurementPlan LoadMeasurements(const MeasurementRequest &request);

// What stats and report read before any picture: the table --mask names
// for all (none without it) and the measurements. Reports the file that
// failed and returns false then.
bool LoadSharedInputs(const QString &mask, const MeasurementRequest &measurements,
                      std::optional<TemperatureScale> &scale, MeasurementPlan &plan);

// Warns of each section of the measurement file that names none of the
// pictures: its measurements and words would be lost without a word.
void WarnOfUnusedSections(const MeasurementRequest &request, const MeasurementPlan &plan, const QStringList &pictures);

// An input the command line names can be read: it exists, is no folder
// and opens; throws Failure otherwise.
void RequireInputFile(const QString &path);

// The picture a command line names, a folder refused as FolderNotFile;
// throws Failure.
Picture LoadToolPicture(const QString &path);

// A bitmap whose pixels the tool can read; throws Failure otherwise.
Picture LoadBitmapForTemperatures(const QString &path);

// The temperatures of the mask file that --mask names; throws Failure.
TemperatureScale LoadScale(const QString &maskPath);

// The table a picture's temperatures are read with: `mask` when one is
// named for all, else the picture's own beside it.
QString TableOf(const QString &mask, const QString &picturePath);
// Its temperatures; throws Failure, saying so where a picture's own table
// is missing.
TemperatureScale LoadPictureScale(const QString &mask, const QString &picturePath);
