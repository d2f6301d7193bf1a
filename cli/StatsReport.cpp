/*
 * Turns the rows of `stats` into one string of CSV, JSON or aligned text. FormatStats settles the
 * list of columns first and hands it with the rows to one of three writers. All three get their
 * values through Cell, which takes the file and the failure from the row and leaves the rest to
 * the result columns. CSV and JSON share the data style and the keys, while the text table has its
 * own style and headings with units. No state is kept between calls.
 */
#include "cli/StatsReport.h"

#include "measurements/ResultColumns.h"
#include "analysis/TemperatureLabel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// A column of the output: the picture's file, one of the result columns,
// or why the picture failed.
struct StatsColumn
{
    enum Role { File, Result, Error } role = Result;
    // Has a meaning only while the role is Result; the file and error columns leave it at its
    // default.
    ResultColumnId result = ResultColumnId::Name;
};

// Names the columns that are left out when no measurements were asked for. A new column that only
// measurements can fill has to be added here, or it would stand in the plain statistics of
// pictures as well.
bool IsMeasurementColumn(ResultColumnId id)
{
    return id == ResultColumnId::Name || id == ResultColumnId::Kind || id == ResultColumnId::Value
           || id == ResultColumnId::Share || id == ResultColumnId::Coverage || id == ResultColumnId::Excess || id == ResultColumnId::Class
           || id == ResultColumnId::Action;
}

// The columns the output has, in its order; the table puts each place in
// one column, "(x, y)".
QList<StatsColumn> ColumnsShown(bool withMeasurements, bool table)
{
    using Id = ResultColumnId;
    const QList<Id> places = table ? QList<Id>{Id::Hottest, Id::Coldest}
                                   : QList<Id>{Id::HottestX, Id::HottestY, Id::ColdestX, Id::ColdestY};
    const QList<Id> results = QList<Id>{Id::Name,   Id::Kind,    Id::Value, Id::Share, Id::Coverage, Id::Pixels,
                                        Id::WithTemperature, Id::Lowest, Id::Highest, Id::Mean, Id::Median,
                                        Id::Deviation}
                              + places + QList<Id>{Id::Excess, Id::Class, Id::Action};
    QList<StatsColumn> columns{{StatsColumn::File}};
    // Filtering keeps the order of the list. Without measurements the table gets 11 columns: the
    // file, seven figures, two places and the error. CSV and JSON get 13, since there each place
    // takes two columns.
    for (Id id : results)
        if (withMeasurements || !IsMeasurementColumn(id))
            columns << StatsColumn{StatsColumn::Result, id};
    columns << StatsColumn{StatsColumn::Error};
    return columns;
}

// Used for the header of the CSV and for the names in the JSON objects, so both formats call a
// column the same.
QString KeyOf(const StatsColumn &column)
{
    switch (column.role) {
    case StatsColumn::File:
        return QStringLiteral("file");
    case StatsColumn::Error:
        return QStringLiteral("error");
    case StatsColumn::Result:
        break;
    }
    return ResultColumnOf(column.result).key;
}

bool IsText(const StatsColumn &column)
{
    return column.role != StatsColumn::Result || ResultColumnOf(column.result).text;
}

// What the output is written with besides its rows.
struct StatsSetting
{
    // Both members are references, so a setting must not outlive the call of FormatStats that made
    // it.
    const TemperatureScale &scale;
    const SeverityScheme &scheme;
};

QString Cell(const StatsRow &row, const StatsColumn &column, const StatsSetting &setting, CellStyle style)
{
    switch (column.role) {
    case StatsColumn::File:
        return row.file;
    case StatsColumn::Error:
        return row.failure;
    case StatsColumn::Result:
        break;
    }
    // The subject only points into the row and the setting, which must stay alive until ResultCell
    // returns. A null pointer tells that the row has no measurement or no statistics.
    ResultSubject subject;
    subject.measurement = row.measurement ? &*row.measurement : nullptr;
    subject.found = &row.found;
    subject.statistics = row.statistics ? &*row.statistics : nullptr;
    subject.scheme = &setting.scheme;
    return ResultCell(column.result, subject, setting.scale, style);
}

QString CsvField(QString field)
{
    // Only a comma, a quote or a line feed makes quoting necessary. Inside the quotes each quote
    // is doubled: a"b becomes "a""b". The field is taken by value, so replace() changes a copy.
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n'))
        return field;
    return u'"' + field.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString Csv(const QList<StatsRow> &rows, const StatsSetting &setting, const QList<StatsColumn> &shown)
{
    QStringList keys;
    for (const StatsColumn &column : shown)
        keys << KeyOf(column);
    QString text = keys.join(u',') + u'\n';
    for (const StatsRow &row : rows) {
        QStringList fields;
        for (const StatsColumn &column : shown)
            fields << CsvField(Cell(row, column, setting, CellStyle::Data));
        text += fields.join(u',') + u'\n';
    }
    return text;
}

QJsonArray ProfileJson(const std::vector<ProfileSample> &profile)
{
    QJsonArray samples;
    // Each sample becomes a pair of distance and temperature. JSON has no NaN, so a point without
    // a temperature is written as null, for example [2.5,null].
    for (const ProfileSample &sample : profile)
        samples.append(QJsonArray{sample.distance, std::isnan(sample.temperature) ? QJsonValue(QJsonValue::Null)
                                                                                 : QJsonValue(sample.temperature)});
    return samples;
}

QString Json(const QList<StatsRow> &rows, const StatsSetting &setting, const QList<StatsColumn> &shown)
{
    QJsonArray array;
    for (const StatsRow &row : rows) {
        QJsonObject object;
        for (const StatsColumn &column : shown) {
            const QString cell = Cell(row, column, setting, CellStyle::Data);
            // An empty cell becomes null, which keeps a missing figure apart from 0. Only the file
            // stays a string even when empty.
            if (cell.isEmpty())
                object[KeyOf(column)] = column.role == StatsColumn::File ? QJsonValue(cell) : QJsonValue(QJsonValue::Null);
            else if (IsText(column))
                object[KeyOf(column)] = cell;
            else
                object[KeyOf(column)] = cell.toDouble();
        }
        object[QStringLiteral("unit")] = setting.scale.unit();
        if (row.measurement && row.measurement->kind == MeasurementKind::Line)
            object[QStringLiteral("profile")] = ProfileJson(row.found.profile);
        // The sidecar's JSON is parsed again so that it nests as an object and not as a quoted
        // string.
        if (row.camera)
            object[QStringLiteral("camera")] = QJsonDocument::fromJson(CameraSidecarJson(*row.camera)).object();
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

QString Heading(const StatsColumn &column, const TemperatureScale &scale)
{
    switch (column.role) {
    case StatsColumn::File:
        return QStringLiteral("Datei");
    case StatsColumn::Error:
        return QStringLiteral("Fehler");
    case StatsColumn::Result:
        break;
    }
    const ResultColumn &result = ResultColumnOf(column.result);
    // A column without a unit gives an empty string here, and its heading then goes without
    // brackets.
    const QString unit = result.unit == ColumnUnit::Temperature  ? scale.unit()
                         : result.unit == ColumnUnit::Difference ? DifferenceUnit(scale)
                         : result.unit == ColumnUnit::Percent    ? QStringLiteral("%")
                                                                 : QString();
    if (unit.isEmpty())
        return result.heading;
    return result.heading + QStringLiteral(" [%1]").arg(unit);
}

QString Table(const QList<StatsRow> &rows, const StatsSetting &setting, const QList<StatsColumn> &columns)
{
    QStringList headings;
    for (const StatsColumn &column : columns)
        headings << Heading(column, setting.scale);
    // The headings are the first line, so the widths below allow for them too.
    QList<QStringList> lines{headings};
    for (const StatsRow &row : rows) {
        QStringList line;
        for (const StatsColumn &column : columns)
            line << Cell(row, column, setting, CellStyle::Table);
        lines.append(line);
    }
    // A column is as wide as its longest text: 3, 7 and 5 characters give 7. All cells must
    // therefore be known before the first line is put together.
    QList<qsizetype> widths(columns.size(), 0);
    for (const QStringList &line : lines)
        for (qsizetype i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], line[i].size());
    QString text;
    for (const QStringList &line : lines) {
        QString out;
        for (qsizetype i = 0; i < line.size(); ++i) {
            // The file and error columns are text and stand on the left; the others follow the
            // alignment of their result column.
            const bool left = columns[i].role != StatsColumn::Result
                              || ResultColumnOf(columns[i].result).alignment == Qt::AlignLeft;
            out += left ? line[i].leftJustified(widths[i]) : line[i].rightJustified(widths[i]);
            out += QStringLiteral("  ");
        }
        // Trimming removes the padding and the gap after the last column.
        text += out.trimmed() + u'\n';
    }
    return text;
}

} // namespace

// The columns are chosen once for the whole output, so every row has the same ones in the same
// order.
QString FormatStats(const QList<StatsRow> &rows, const TemperatureScale &scale, const SeverityScheme &scheme,
                    StatsFormat format, bool withMeasurements)
{
    const StatsSetting setting{scale, scheme};
    const QList<StatsColumn> shown = ColumnsShown(withMeasurements, format == StatsFormat::Table);
    switch (format) {
    case StatsFormat::Csv:
        return Csv(rows, setting, shown);
    case StatsFormat::Json:
        return Json(rows, setting, shown);
    case StatsFormat::Table:
        break;
    }
    return Table(rows, setting, shown);
}
