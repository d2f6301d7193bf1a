#include "measurements/MeasurementWords.h"

#include "analysis/EnumWords.h"
#include "model/Failure.h"
#include "model/IoFailure.h"
#include "model/QuotedText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <array>

namespace {

constexpr qint64 kCoordinateLimit = 1000000000;

const QRegularExpression &NamePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[\\p{L}\\p{N}_.]+$"));
    return pattern;
}

bool IsName(const QString &text)
{
    return NamePattern().match(text).hasMatch();
}

// "A,B,..." as exactly `count` whole numbers within the coordinate limit.
std::optional<QList<int>> Numbers(const QString &text, qsizetype count)
{
    const QStringList fields = text.split(u',');
    if (fields.size() != count)
        return std::nullopt;
    QList<int> numbers;
    for (const QString &field : fields) {
        bool ok = false;
        const qint64 number = field.trimmed().toLongLong(&ok);
        if (!ok || number < -kCoordinateLimit || number > kCoordinateLimit)
            return std::nullopt;
        numbers << int(number);
    }
    return numbers;
}

// The numbers or names of a measurement without its name.
std::optional<Measurement> ParseGeometry(MeasurementKind kind, const QString &text)
{
    Measurement m;
    m.kind = kind;
    switch (kind) {
    case MeasurementKind::Spot: {
        std::optional<QList<int>> n = Numbers(text, 2);
        if (!n) {
            n = Numbers(text, 3);
            if (!n || (*n)[2] < 0)
                return std::nullopt;
            m.radius = (*n)[2];
        }
        m.at = QPoint((*n)[0], (*n)[1]);
        return m;
    }
    case MeasurementKind::Box: {
        const std::optional<QList<int>> n = Numbers(text, 4);
        if (!n || (*n)[2] <= 0 || (*n)[3] <= 0)
            return std::nullopt;
        m.at = QPoint((*n)[0], (*n)[1]);
        m.size = QSize((*n)[2], (*n)[3]);
        return m;
    }
    case MeasurementKind::Line: {
        const std::optional<QList<int>> n = Numbers(text, 4);
        if (!n)
            return std::nullopt;
        m.at = QPoint((*n)[0], (*n)[1]);
        m.to = QPoint((*n)[2], (*n)[3]);
        return m;
    }
    case MeasurementKind::Delta:
        break;
    }
    const QStringList names = text.split(u'-');
    if (names.size() != 2 || !IsName(names[0].trimmed()) || !IsName(names[1].trimmed()))
        return std::nullopt;
    m.minuend = names[0].trimmed();
    m.subtrahend = names[1].trimmed();
    return m;
}

// The numbers or names of a measurement, as ParseGeometry reads them.
QString GeometryText(const Measurement &m)
{
    const auto numbers = [](std::initializer_list<int> values) {
        QStringList texts;
        for (int value : values)
            texts << QString::number(value);
        return texts.join(u',');
    };
    switch (m.kind) {
    case MeasurementKind::Spot:
        return m.radius == 0 ? numbers({m.at.x(), m.at.y()}) : numbers({m.at.x(), m.at.y(), m.radius});
    case MeasurementKind::Box:
        return numbers({m.at.x(), m.at.y(), m.size.width(), m.size.height()});
    case MeasurementKind::Line:
        return numbers({m.at.x(), m.at.y(), m.to.x(), m.to.y()});
    case MeasurementKind::Delta:
        break;
    }
    return m.minuend + u'-' + m.subtrahend;
}

} // namespace

QString MeasurementOptionText(const Measurement &measurement)
{
    return (measurement.name.isEmpty() ? QString() : measurement.name + u'=') + GeometryText(measurement);
}

QString MeasurementFileLine(const Measurement &measurement)
{
    QStringList words{NamesOf(measurement.kind).word};
    if (!measurement.name.isEmpty())
        words << measurement.name;
    return (words << GeometryText(measurement)).join(u' ');
}

std::optional<Measurement> ParseMeasurementOption(MeasurementKind kind, const QString &text)
{
    QString name;
    QString geometry = text;
    const qsizetype equals = text.indexOf(u'=');
    if (equals >= 0) {
        name = text.left(equals).trimmed();
        geometry = text.mid(equals + 1);
        if (!IsName(name))
            return std::nullopt;
    }
    std::optional<Measurement> measurement = ParseGeometry(kind, geometry);
    if (measurement)
        measurement->name = name;
    return measurement;
}

QString MeasurementOptionForm(MeasurementKind kind)
{
    return QStringLiteral("[NAME=]") + NamesOf(kind).form;
}

QList<Measurement> ParseMeasurementFile(const QString &text)
{
    QList<Measurement> measurements;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        const qsizetype comment = line.indexOf(u'#');
        if (comment >= 0)
            line.truncate(comment);
        const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const auto refuse = [&](const QString &reason) {
            throw Failure(QStringLiteral("Zeile %1: %2").arg(i + 1).arg(reason));
        };
        const std::optional<MeasurementKind> kind = KindOfWord(words[0]);
        if (!kind)
            refuse(QStringLiteral("%1 ist keine Messung (%2)").arg(QuotedText(words[0]), OneOf(WordsOf(kMeasurementKinds))));
        std::optional<Measurement> measurement;
        if (words.size() == 2 || (words.size() == 3 && IsName(words[1])))
            measurement = ParseGeometry(*kind, words.last());
        if (!measurement)
            refuse(QStringLiteral("%1 braucht [NAME] %2, nicht %3")
                       .arg(words[0], NamesOf(*kind).form, QuotedText(words.mid(1).join(u' '))));
        if (words.size() == 3)
            measurement->name = words[1];
        measurements << *measurement;
    }
    return measurements;
}

QList<Measurement> LoadMeasurementFile(const QString &path)
{
    if (QFileInfo(path).isDir())
        throw FolderNotFile();
    QFile file(path);
    RequireIoSuccess([&file] { return file.open(QIODevice::ReadOnly); });
    // A list of measurements is short; reading stops past this, so that a
    // huge file or an endless device fails instead of filling the memory.
    constexpr qint64 kLargest = qint64(16) << 20;
    QByteArray bytes;
    RequireIoSuccess([&] {
        bytes = file.read(kLargest + 1);
        return file.error() == QFileDevice::NoError;
    });
    if (bytes.size() > kLargest)
        throw Failure(QStringLiteral("Die Datei ist größer als 16 MiB und keine Liste von Messungen"));
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return ParseMeasurementFile(text);
}

QList<Measurement> CompleteMeasurements(QList<Measurement> measurements)
{
    std::array<int, 4> ordinal{};
    for (Measurement &m : measurements) {
        const int place = ++ordinal[size_t(m.kind)];
        if (m.name.isEmpty())
            m.name = DefaultName(m.kind, place);
    }
    QHash<QString, MeasurementKind> kinds;
    for (const Measurement &m : measurements) {
        if (kinds.contains(m.name))
            throw Failure(QStringLiteral("Der Name %1 ist mehrfach vergeben").arg(m.name));
        kinds.insert(m.name, m.kind);
    }
    for (const Measurement &m : measurements) {
        if (m.kind != MeasurementKind::Delta)
            continue;
        for (const QString &name : {m.minuend, m.subtrahend}) {
            const auto found = kinds.constFind(name);
            if (found == kinds.constEnd() || *found == MeasurementKind::Delta)
                throw Failure(
                    QStringLiteral("Die Differenz %1 nennt %2, aber keinen Punkt, kein Rechteck und keine Linie dieses Namens")
                        .arg(m.name, name));
        }
    }
    return measurements;
}
