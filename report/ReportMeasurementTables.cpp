/*
 * Turns measurement results into the report's tables: one of all measurements of a picture, one of
 * its classed ones, and a count per class over several pictures. The first two share
 * MeasuredTable, which walks a list of columns and asks ResultCell for each text, so heading,
 * alignment and cell all come from the same column id. A row is described by a ResultSubject that
 * merely points at measurement, result and statistics; the texts are made at once, so those
 * objects need not outlive the call. Results are matched to measurements by index, so both lists
 * must keep the same order and length.
 */
#include "report/ReportMeasurementTables.h"

#include "measurements/ResultColumns.h"
#include "measurements/Severity.h"
#include "analysis/TemperatureLabel.h"
#include "report/ReportIsotherms.h"

#include <algorithm>
#include <iterator>

QString MeasurementValueText(const Measurement &measurement, const MeasurementResult &found, const TemperatureScale &scale)
{
    ResultSubject subject;
    subject.measurement = &measurement;
    subject.found = &found;
    return ResultCell(ResultColumnId::Value, subject, scale, CellStyle::Report);
}

namespace {

// The measurement table's columns and each one's share of the width; the
// columns of the classes where a measurement of the picture is classed.
struct TableColumn
{
    // The id picks heading, alignment and cell text; the weight is a share relative to the other
    // columns, not a length.
    ResultColumnId id;
    qreal weight;
};
// The weights add up to 180, as do those of the findings' columns.
const TableColumn kMeasurementColumns[] = {
    {ResultColumnId::Name, 18},   {ResultColumnId::Kind, 15},      {ResultColumnId::Place, 26},
    {ResultColumnId::Value, 16},  {ResultColumnId::Lowest, 16},    {ResultColumnId::Highest, 16},
    {ResultColumnId::Mean, 16},   {ResultColumnId::Deviation, 17}, {ResultColumnId::Pixels, 20},
    {ResultColumnId::Coverage, 20}};
// The class and its mark in the measurement table; ΔT and the action in a
// table of the findings below it.
const TableColumn kClassColumn{ResultColumnId::Class, 7};
const TableColumn kFindingColumns[] = {{ResultColumnId::Name, 18},
                                       {ResultColumnId::Kind, 15},
                                       {ResultColumnId::Value, 16},
                                       {ResultColumnId::Excess, 16},
                                       {ResultColumnId::Class, 11},
                                       {ResultColumnId::Action, 104}};

// A finding counts even when its severity is empty, which is how a measurement below the lowest
// class is held. Such a picture still gets the class column and the table of findings.
bool AnyClassed(const PictureFindings &picture)
{
    return std::any_of(picture.measurements.begin(), picture.measurements.end(),
                       [](const MeasurementResult &found) { return found.finding.has_value(); });
}

// A table of the picture's measurements in `columns`, each row with its
// class's mark, the whole picture first where `withWhole`.
ReportTable MeasuredTable(const ReportContext &context, const PictureFindings &picture, const QList<TableColumn> &columns,
                          bool withWhole, bool onlyClassed)
{
    ReportTable table;
    for (const TableColumn &column : columns) {
        const ResultColumn &result = ResultColumnOf(column.id);
        // Read before the column is appended, so the size is the index the class column is about
        // to get: 10 after the ten measurement columns.
        if (column.id == ResultColumnId::Class)
            table.markColumn = int(table.columns.size());
        table.columns << ReportTable::Column{result.shortHeading, column.weight, result.alignment};
    }
    const auto row = [&](const ResultSubject &subject) {
        ReportTable::Row row;
        for (const TableColumn &column : columns)
            row.cells << ResultCell(column.id, subject, context.scale, CellStyle::Report);
        // Three things may be missing: the result (the row of the whole picture has none), the
        // finding, and the severity within it. Each is tested before the next is read; without a
        // severity the row stays unmarked.
        if (subject.found && subject.found->finding && subject.found->finding->severity)
            row.mark = ClassColour(context.scheme, *subject.found->finding->severity);
        return row;
    };
    // This row has no measurement and no result, just statistics and the picture's size.
    if (withWhole) {
        ResultSubject whole;
        whole.statistics = &picture.whole;
        whole.pictureSize = picture.size;
        table.rows << row(whole);
    }
    const auto measuredRow = [&](const Measurement &m, const MeasurementResult &found) {
        ResultSubject subject;
        subject.measurement = &m;
        subject.found = &found;
        subject.scheme = &context.scheme;
        if (m.kind != MeasurementKind::Delta)
            subject.statistics = &found.statistics;
        return row(subject);
    };
    const QList<Measurement> &measurements = picture.taken.measurements;
    qsizetype isotherms = 0;
    for (qsizetype i = 0; i < measurements.size(); ++i) {
        const Measurement &m = measurements[i];
        // Both lists are read with the same i; a shorter list of results would be read past its
        // end.
        const MeasurementResult &found = picture.measurements[i];
        if (onlyClassed && !found.finding)
            continue;
        table.rows << measuredRow(m, found);
        if (m.kind != MeasurementKind::Isotherm)
            continue;
        // An isotherm's colour beside its name, then its part of each box.
        const QRgb colour = IsothermColour(isotherms++);
        // Replaces a class mark that the row may have got, and the row's own markColumn of 0 moves
        // the mark from the table's class column to the name.
        table.rows.last().mark = colour;
        table.rows.last().markColumn = 0;
        for (const auto &[part, inBox] : IsothermPartRows(m, found))
            table.rows << measuredRow(part, inBox);
    }
    return table;
}

} // namespace

ReportTable MeasurementTable(const ReportContext &context, const PictureFindings &picture)
{
    QList<TableColumn> columns(std::begin(kMeasurementColumns), std::end(kMeasurementColumns));
    // Five columns give up 1 each and the pixels 2, which makes the 7 that the class column takes.
    // The sum of the weights stays 180, so the remaining columns keep their width.
    if (AnyClassed(picture)) {
        // The class's room comes from the columns of figures, which have some to spare.
        for (TableColumn &column : columns)
            if (column.id == ResultColumnId::Value || column.id == ResultColumnId::Lowest
                || column.id == ResultColumnId::Highest || column.id == ResultColumnId::Mean
                || column.id == ResultColumnId::Kind)
                column.weight -= 1;
            else if (column.id == ResultColumnId::Pixels)
                column.weight -= 2;
        columns << kClassColumn;
    }
    ReportTable table = MeasuredTable(context, picture, columns, true, false);
    table.title = QStringLiteral("Messwerte");
    return table;
}

std::optional<ReportTable> FindingTable(const ReportContext &context, const PictureFindings &picture)
{
    if (!AnyClassed(picture))
        return std::nullopt;
    ReportTable table = MeasuredTable(context, picture,
                                      QList<TableColumn>(std::begin(kFindingColumns), std::end(kFindingColumns)), false, true);
    table.title = QStringLiteral("Befunde");
    return table;
}

std::optional<ReportTable> ClassCountTable(const ReportContext &context, const QList<PictureFindings> &pictures)
{
    // A finding's severity is an index into the scheme's classes, so one counter per class is
    // enough; findings without a severity go to `below`.
    QList<int> counts(context.scheme.classes.size(), 0);
    int below = 0;
    bool any = false;
    for (const PictureFindings &picture : pictures)
        for (const MeasurementResult &found : picture.measurements) {
            if (!found.finding)
                continue;
            any = true;
            if (found.finding->severity)
                ++counts[*found.finding->severity];
            else
                ++below;
        }
    // Asks for findings, not for classes reached: if all findings lie below the lowest class, the
    // table still appears, with zeros and the count in its last row.
    if (!any)
        return std::nullopt;
    ReportTable table;
    table.title = QStringLiteral("Befunde je Klasse");
    table.columns = {{ResultColumnOf(ResultColumnId::Class).shortHeading, 14},
                     {ResultColumnOf(ResultColumnId::Excess).shortHeading, 34},
                     {ResultColumnOf(ResultColumnId::Action).shortHeading, 90},
                     {QStringLiteral("Befunde"), 16, Qt::AlignRight}};
    table.markColumn = 0;
    const QString unit = DifferenceUnit(context.scale);
    // Runs backwards because the scheme lists its classes from the lowest up. The index is signed,
    // so i >= 0 ends the loop, and an empty scheme starts at -1 and adds no row.
    for (qsizetype i = context.scheme.classes.size() - 1; i >= 0; --i) {
        const SeverityClass &severity = context.scheme.classes[i];
        ReportTable::Row row;
        row.cells << severity.name << ClassRangeText(context.scheme, i, unit) << severity.action
                  << QString::number(counts[i]);
        row.mark = ClassColour(context.scheme, i);
        table.rows << row;
    }
    // Closes the table with the findings below the lowest class; no mark is set, as there is no
    // class to take a colour from.
    ReportTable::Row none;
    none.cells << QStringLiteral("–")
               << BelowClassesText(context.scheme, unit) << QStringLiteral("kein Befund") << QString::number(below);
    table.rows << none;
    return table;
}

