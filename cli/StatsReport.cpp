#include "cli/StatsReport.h"

#include "analysis/GermanLocale.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Every field a line can have, in the order of the output.
enum Field {
    File, MeasurementName, Kind, Value, CoverageField, Pixels, WithTemperature, Lowest, Highest, Mean, Median,
    Deviation, HottestX, HottestY, ColdestX, ColdestY, Error, kFields
};

const QStringList kKeys{QStringLiteral("file"),      QStringLiteral("measurement"),
                        QStringLiteral("kind"),      QStringLiteral("value"),
                        QStringLiteral("coverage"),  QStringLiteral("pixels"),
                        QStringLiteral("pixels_with_temperature"), QStringLiteral("lowest"),
                        QStringLiteral("highest"),   QStringLiteral("mean"),
                        QStringLiteral("median"),    QStringLiteral("standard_deviation"),
                        QStringLiteral("hottest_x"), QStringLiteral("hottest_y"),
                        QStringLiteral("coldest_x"), QStringLiteral("coldest_y"),
                        QStringLiteral("error")};

bool IsMeasurementField(int field)
{
    return field >= MeasurementName && field <= CoverageField;
}

bool IsTextField(int field)
{
    return field == File || field == MeasurementName || field == Kind || field == CoverageField || field == Error;
}

// The fields the output has.
QList<int> FieldsShown(bool withMeasurements)
{
    QList<int> fields;
    for (int field = 0; field < kFields; ++field)
        if (withMeasurements || !IsMeasurementField(field))
            fields << field;
    return fields;
}

// Every field of a line as text; empty where there is no figure. Means,
// medians and deviations, and so a spot's or a delta's value, carry two
// decimals more than the table.
QStringList Figures(const StatsRow &row, const TemperatureScale &scale, const QLocale &locale)
{
    QStringList fields(kFields);
    fields[File] = row.file;
    fields[Error] = row.failure;
    const auto number = [&](double value, int decimals) { return locale.toString(value, 'f', decimals); };
    if (row.measurement) {
        const MeasurementKind kind = row.measurement->kind;
        fields[MeasurementName] = row.measurement->name;
        fields[Kind] = NamesOf(kind).word;
        if (row.found.value) {
            const bool aMean = kind == MeasurementKind::Spot || kind == MeasurementKind::Delta;
            fields[Value] = number(*row.found.value, scale.decimals() + (aMean ? 2 : 0));
        }
        if (kind != MeasurementKind::Delta)
            fields[CoverageField] = NamesOf(row.found.coverage).word;
    }
    if (!row.statistics)
        return fields;
    const TemperatureStatistics &s = *row.statistics;
    fields[Pixels] = QString::number(s.pixels);
    fields[WithTemperature] = QString::number(s.withTemperature);
    if (s.withTemperature == 0)
        return fields;
    fields[Lowest] = number(s.lowest, scale.decimals());
    fields[Highest] = number(s.highest, scale.decimals());
    fields[Mean] = number(s.mean, scale.decimals() + 2);
    fields[Median] = number(s.median, scale.decimals() + 2);
    fields[Deviation] = number(s.standardDeviation, scale.decimals() + 2);
    fields[HottestX] = QString::number(s.hottest.x());
    fields[HottestY] = QString::number(s.hottest.y());
    fields[ColdestX] = QString::number(s.coldest.x());
    fields[ColdestY] = QString::number(s.coldest.y());
    return fields;
}

QString CsvField(QString field)
{
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n'))
        return field;
    return u'"' + field.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString Csv(const QList<StatsRow> &rows, const TemperatureScale &scale, const QList<int> &shown)
{
    QStringList keys;
    for (int field : shown)
        keys << kKeys[field];
    QString text = keys.join(u',') + u'\n';
    for (const StatsRow &row : rows) {
        const QStringList figures = Figures(row, scale, QLocale::c());
        QStringList fields;
        for (int field : shown)
            fields << CsvField(figures[field]);
        text += fields.join(u',') + u'\n';
    }
    return text;
}

QJsonArray ProfileJson(const std::vector<ProfileSample> &profile)
{
    QJsonArray samples;
    for (const ProfileSample &sample : profile)
        samples.append(QJsonArray{sample.distance, std::isnan(sample.temperature) ? QJsonValue(QJsonValue::Null)
                                                                                 : QJsonValue(sample.temperature)});
    return samples;
}

QString Json(const QList<StatsRow> &rows, const TemperatureScale &scale, const QList<int> &shown)
{
    QJsonArray array;
    for (const StatsRow &row : rows) {
        const QStringList figures = Figures(row, scale, QLocale::c());
        QJsonObject object;
        for (int field : shown) {
            if (figures[field].isEmpty())
                object[kKeys[field]] = field == File ? QJsonValue(figures[field]) : QJsonValue(QJsonValue::Null);
            else if (IsTextField(field))
                object[kKeys[field]] = figures[field];
            else
                object[kKeys[field]] = figures[field].toDouble();
        }
        object[QStringLiteral("unit")] = scale.unit();
        if (row.measurement && row.measurement->kind == MeasurementKind::Line)
            object[QStringLiteral("profile")] = ProfileJson(row.found.profile);
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

QString GermanHeading(int field)
{
    switch (field) {
    case File: return QStringLiteral("Datei");
    case MeasurementName: return QStringLiteral("Messung");
    case Kind: return QStringLiteral("Art");
    case Value: return QStringLiteral("Wert");
    case CoverageField: return QStringLiteral("Hinweis");
    case Pixels: return QStringLiteral("Pixel");
    case WithTemperature: return QStringLiteral("mit Temp.");
    case Lowest: return QStringLiteral("Minimum");
    case Highest: return QStringLiteral("Maximum");
    case Mean: return QStringLiteral("Mittelwert");
    case Median: return QStringLiteral("Median");
    case Deviation: return QStringLiteral("Std.-Abw.");
    case HottestX: return QStringLiteral("heißester");
    case ColdestX: return QStringLiteral("kältester");
    default: return QStringLiteral("Fehler");
    }
}

QString Table(const QList<StatsRow> &rows, const TemperatureScale &scale, const QList<int> &shown)
{
    // The positions take one column each, "(x, y)".
    QList<int> columns;
    for (int field : shown)
        if (field != HottestY && field != ColdestY)
            columns << field;
    const QLocale &german = GermanLocale();
    QStringList headings;
    for (int field : columns) {
        QString heading = GermanHeading(field);
        if (!scale.unit().isEmpty() && (field == Value || (field >= Lowest && field <= Deviation)))
            heading += QStringLiteral(" [%1]").arg(scale.unit());
        headings << heading;
    }
    QList<QStringList> lines{headings};
    for (const StatsRow &row : rows) {
        const QStringList f = Figures(row, scale, german);
        QStringList line;
        for (int field : columns) {
            if (field == HottestX || field == ColdestX)
                line << (f[field].isEmpty() ? QString() : QStringLiteral("(%1, %2)").arg(f[field], f[field + 1]));
            else if (field == Kind)
                line << (row.measurement ? NamesOf(row.measurement->kind).german : QString());
            else if (field == CoverageField)
                line << (row.measurement && row.measurement->kind != MeasurementKind::Delta
                             ? NamesOf(row.found.coverage).german
                             : QString());
            else
                line << f[field];
        }
        lines.append(line);
    }
    QList<qsizetype> widths(columns.size(), 0);
    for (const QStringList &line : lines)
        for (qsizetype i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], line[i].size());
    QString text;
    for (const QStringList &line : lines) {
        QString out;
        for (qsizetype i = 0; i < line.size(); ++i) {
            // Names and notes to the left, figures to the right.
            const bool left = IsTextField(columns[i]);
            out += left ? line[i].leftJustified(widths[i]) : line[i].rightJustified(widths[i]);
            out += QStringLiteral("  ");
        }
        text += out.trimmed() + u'\n';
    }
    return text;
}

} // namespace

QString FormatStats(const QList<StatsRow> &rows, const TemperatureScale &scale, StatsFormat format,
                    bool withMeasurements)
{
    const QList<int> shown = FieldsShown(withMeasurements);
    switch (format) {
    case StatsFormat::Csv:
        return Csv(rows, scale, shown);
    case StatsFormat::Json:
        return Json(rows, scale, shown);
    case StatsFormat::Table:
        break;
    }
    return Table(rows, scale, shown);
}
