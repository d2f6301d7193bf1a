#include "cli/StatsReport.h"

#include "analysis/GermanLocale.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace {

const QStringList kKeys{QStringLiteral("file"),   QStringLiteral("pixels"),  QStringLiteral("pixels_with_temperature"),
                        QStringLiteral("lowest"), QStringLiteral("highest"), QStringLiteral("mean"),
                        QStringLiteral("median"), QStringLiteral("standard_deviation"), QStringLiteral("hottest_x"),
                        QStringLiteral("hottest_y"), QStringLiteral("coldest_x"), QStringLiteral("coldest_y"),
                        QStringLiteral("error")};

const QStringList kGermanHeadings{QStringLiteral("Datei"),      QStringLiteral("Pixel"),
                                  QStringLiteral("mit Temp."),  QStringLiteral("Minimum"),
                                  QStringLiteral("Maximum"),    QStringLiteral("Mittelwert"),
                                  QStringLiteral("Median"),     QStringLiteral("Std.-Abw."),
                                  QStringLiteral("heißester"),  QStringLiteral("kältester"),
                                  QStringLiteral("Fehler")};

// The fields of a row in the order of kKeys, as text; empty where there is
// no figure. Mean, median and deviation carry two decimals more than the table.
QStringList Figures(const StatsRow &row, const TemperatureScale &scale, const QLocale &locale)
{
    QStringList fields(kKeys.size());
    fields[0] = row.file;
    fields[12] = row.failure;
    if (!row.statistics)
        return fields;
    const TemperatureStatistics &s = *row.statistics;
    fields[1] = QString::number(s.pixels);
    fields[2] = QString::number(s.withTemperature);
    if (s.withTemperature == 0)
        return fields;
    const auto number = [&](double value, int decimals) { return locale.toString(value, 'f', decimals); };
    fields[3] = number(s.lowest, scale.decimals());
    fields[4] = number(s.highest, scale.decimals());
    fields[5] = number(s.mean, scale.decimals() + 2);
    fields[6] = number(s.median, scale.decimals() + 2);
    fields[7] = number(s.standardDeviation, scale.decimals() + 2);
    fields[8] = QString::number(s.hottest.x());
    fields[9] = QString::number(s.hottest.y());
    fields[10] = QString::number(s.coldest.x());
    fields[11] = QString::number(s.coldest.y());
    return fields;
}

QString CsvField(QString field)
{
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n'))
        return field;
    return u'"' + field.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString Csv(const QList<StatsRow> &rows, const TemperatureScale &scale)
{
    QString text = kKeys.join(u',') + u'\n';
    for (const StatsRow &row : rows) {
        QStringList fields = Figures(row, scale, QLocale::c());
        for (QString &field : fields)
            field = CsvField(field);
        text += fields.join(u',') + u'\n';
    }
    return text;
}

QString Json(const QList<StatsRow> &rows, const TemperatureScale &scale)
{
    QJsonArray array;
    for (const StatsRow &row : rows) {
        const QStringList fields = Figures(row, scale, QLocale::c());
        QJsonObject object;
        object[kKeys[0]] = row.file;
        for (int i = 1; i < 12; ++i) {
            if (fields[i].isEmpty())
                object[kKeys[i]] = QJsonValue::Null;
            else
                object[kKeys[i]] = fields[i].toDouble();
        }
        object[QStringLiteral("unit")] = scale.unit();
        object[kKeys[12]] = row.failure.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(row.failure);
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

QString Table(const QList<StatsRow> &rows, const TemperatureScale &scale)
{
    const QLocale &german = GermanLocale();
    QList<QStringList> lines{kGermanHeadings};
    if (!scale.unit().isEmpty())
        for (int column = 3; column <= 7; ++column)
            lines[0][column] += QStringLiteral(" [%1]").arg(scale.unit());
    for (const StatsRow &row : rows) {
        const QStringList f = Figures(row, scale, german);
        const auto position = [](const QString &x, const QString &y) {
            return x.isEmpty() ? QString() : QStringLiteral("(%1, %2)").arg(x, y);
        };
        lines.append({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], position(f[8], f[9]), position(f[10], f[11]),
                      f[12]});
    }
    QList<qsizetype> widths(kGermanHeadings.size(), 0);
    for (const QStringList &line : lines)
        for (qsizetype i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], line[i].size());
    QString text;
    for (const QStringList &line : lines) {
        QString out;
        for (qsizetype i = 0; i < line.size(); ++i) {
            // The file name and the error to the left, figures to the right.
            const bool left = i == 0 || i == line.size() - 1;
            out += left ? line[i].leftJustified(widths[i]) : line[i].rightJustified(widths[i]);
            out += QStringLiteral("  ");
        }
        text += out.trimmed() + u'\n';
    }
    return text;
}

} // namespace

QString FormatStats(const QList<StatsRow> &rows, const TemperatureScale &scale, StatsFormat format)
{
    switch (format) {
    case StatsFormat::Csv:
        return Csv(rows, scale);
    case StatsFormat::Json:
        return Json(rows, scale);
    case StatsFormat::Table:
        break;
    }
    return Table(rows, scale);
}
