#pragma once

#include "analysis/CalibrationFit.h"
#include "model/TableTexts.h"

#include <QList>
#include <QString>
#include <optional>

// How `mask fill` fits the reference points.
enum class FitKind { Piecewise, Line };
// Every fit, in the order the tool lists them, the default first.
inline constexpr FitKind kFitKinds[] = {FitKind::Piecewise, FitKind::Line};

// How the tool names a fit.
struct FitKindNames
{
    QString word;   // on the command line: "piecewise"
};

const FitKindNames &NamesOf(FitKind fit);

struct EntryFormat
{
    int decimals = 1;
    bool decimalPoint = false;   // "." instead of ","
    QString unit = QStringLiteral("°C");
};

// An entry's text for a temperature: "38,8 °C".
QString EntryText(double temperature, const EntryFormat &format);

struct BuiltTable
{
    TableTexts texts;
    std::optional<LineFit> line;   // for FitKind::Line
};

// A table from reference points: grey levels the fit does not reach keep
// their default entries. Throws Failure for fewer than two distinct grey
// levels and, for the piecewise fit, for a grey level given twice.
BuiltTable BuildTable(const QList<ReferencePoint> &points, FitKind fit, bool extrapolate, const EntryFormat &format);
