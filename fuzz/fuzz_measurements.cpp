// Bytes in, as the text of a measurement file (UTF-8) and as the value of
// a measurement option, through the measurement words. A file it accepts,
// written back in the file's own words (its measurements, references,
// classes, limit and each picture's section with its notes), reads the
// same; each of its measurements written as an option's value reads the
// same as well. A file it refuses names a line with something on it, and
// the message shows that line's text short and free of control characters.

#include "fuzz/FuzzSupport.h"
#include "measurements/MeasurementPlan.h"
#include "measurements/MeasurementWords.h"
#include "model/Failure.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

bool Same(const Measurement &a, const Measurement &b)
{
    if (a.kind != b.kind || a.name != b.name)
        return false;
    switch (a.kind) {
    case MeasurementKind::Spot:
        return a.at == b.at && a.radius == b.radius;
    case MeasurementKind::Box:
        return a.at == b.at && a.size == b.size;
    case MeasurementKind::Line:
        return a.at == b.at && a.to == b.to;
    case MeasurementKind::Delta:
        break;
    case MeasurementKind::Isotherm:
        return a.low == b.low && a.high == b.high;
    }
    return a.minuend == b.minuend && a.subtrahend == b.subtrahend;
}

bool Same(const QList<Measurement> &a, const QList<Measurement> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i]))
            return false;
    return true;
}

bool Same(const SeverityScheme &a, const SeverityScheme &b)
{
    if (a.classes.size() != b.classes.size())
        return false;
    for (qsizetype i = 0; i < a.classes.size(); ++i)
        if (a.classes[i].from != b.classes[i].from || a.classes[i].name != b.classes[i].name
            || a.classes[i].action != b.classes[i].action)
            return false;
    return true;
}

// The same plan, but for the lines its sections start on.
bool Same(const MeasurementPlan &a, const MeasurementPlan &b)
{
    if (!Same(a.common, b.common) || a.reference != b.reference || !Same(a.scheme, b.scheme) || a.limit != b.limit
        || a.sections.size() != b.sections.size())
        return false;
    for (qsizetype i = 0; i < a.sections.size(); ++i) {
        const PictureSection &x = a.sections[i];
        const PictureSection &y = b.sections[i];
        if (x.picture != y.picture || !Same(x.measurements, y.measurements) || x.reference != y.reference
            || x.notes.comment != y.notes.comment || x.notes.finding != y.notes.finding
            || x.notes.recommendation != y.notes.recommendation)
            return false;
    }
    return true;
}

// The measurement is what its kind allows: a radius not below 0, a box not
// empty, names of a delta that are names, a band that does not fall.
QString Unsound(const Measurement &m)
{
    static const QRegularExpression name(QStringLiteral("^[\\p{L}\\p{N}_.]+$"));
    if (!m.name.isEmpty() && !name.match(m.name).hasMatch())
        return QStringLiteral("name \"%1\"").arg(m.name);
    if (m.kind == MeasurementKind::Spot && m.radius < 0)
        return QStringLiteral("radius %1").arg(m.radius);
    if (m.kind == MeasurementKind::Box && (m.size.width() <= 0 || m.size.height() <= 0))
        return QStringLiteral("box of %1 x %2").arg(m.size.width()).arg(m.size.height());
    if (m.kind == MeasurementKind::Delta
        && (!name.match(m.minuend).hasMatch() || !name.match(m.subtrahend).hasMatch()))
        return QStringLiteral("delta of \"%1\" and \"%2\"").arg(m.minuend, m.subtrahend);
    if (m.kind == MeasurementKind::Isotherm && !(std::isfinite(m.low) && m.low <= m.high))
        return QStringLiteral("band %1..%2").arg(m.low).arg(m.high);
    return QString();
}

QString OptionProblem(MeasurementKind kind, const QString &text)
{
    const std::optional<Measurement> m = ParseMeasurementOption(kind, text);
    if (!m)
        return QString();
    if (m->kind != kind)
        return QStringLiteral("\"%1\" read as another kind").arg(text);
    if (const QString unsound = Unsound(*m); !unsound.isEmpty())
        return QStringLiteral("\"%1\" read with %2").arg(text, unsound);
    const QString written = MeasurementOptionText(*m);
    const std::optional<Measurement> again = ParseMeasurementOption(kind, written);
    if (!again || !Same(*again, *m))
        return QStringLiteral("\"%1\" written back as \"%2\" reads otherwise").arg(text, written);
    return QString();
}

// The lines of a file that hold something besides a comment, from 1.
QList<qsizetype> LinesWithWords(const QString &text)
{
    QList<qsizetype> lines;
    const QStringList all = text.split(u'\n');
    for (qsizetype i = 0; i < all.size(); ++i)
        if (!all[i].section(u'#', 0, 0).trimmed().isEmpty())
            lines << i + 1;
    return lines;
}

QString Number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A measurement's line, after checking that it is sound and reads the same
// as an option's value; empty with the problem in `problem` otherwise.
QString MeasurementLine(const Measurement &m, QString &problem)
{
    if (const QString unsound = Unsound(m); !unsound.isEmpty())
        problem = QStringLiteral("a measurement with %1").arg(unsound);
    else if (!ParseMeasurementOption(m.kind, MeasurementOptionText(m)))
        problem = QStringLiteral("\"%1\" is no option value").arg(MeasurementOptionText(m));
    else
        problem = OptionProblem(m.kind, MeasurementOptionText(m));
    return MeasurementFileLine(m);
}

// The plan in the file's words; `problem` says what of it cannot be written.
QStringList PlanLines(const MeasurementPlan &plan, QString &problem)
{
    QStringList lines;
    const auto measurements = [&](const QList<Measurement> &list) {
        for (const Measurement &m : list)
            if (problem.isEmpty())
                lines << MeasurementLine(m, problem);
    };
    const auto notes = [&](const QString &word, const QString &note) {
        if (!note.isEmpty())
            for (const QString &paragraph : note.split(u'\n'))
                lines << word + u' ' + paragraph;
    };
    measurements(plan.common);
    if (!plan.reference.isEmpty())
        lines << QStringLiteral("reference ") + plan.reference;
    if (!Same(plan.scheme, DefaultSeverityScheme()))
        for (const SeverityClass &c : plan.scheme.classes)
            lines << QStringLiteral("class %1 %2 %3").arg(Number(c.from), c.name, c.action);
    if (plan.limit)
        lines << QStringLiteral("limit ") + Number(*plan.limit);
    for (const PictureSection &section : plan.sections) {
        lines << QStringLiteral("picture ") + section.picture;
        measurements(section.measurements);
        if (!section.reference.isEmpty())
            lines << QStringLiteral("reference ") + section.reference;
        notes(QStringLiteral("comment"), section.notes.comment);
        notes(QStringLiteral("finding"), section.notes.finding);
        notes(QStringLiteral("recommendation"), section.notes.recommendation);
    }
    return lines;
}

QString FileProblem(const QString &text)
{
    const QList<qsizetype> lines = LinesWithWords(text);
    MeasurementPlan read;
    try {
        read = ParseMeasurementFile(text);
    } catch (const Failure &failure) {
        const QString message = failure.message();
        static const QRegularExpression named(QStringLiteral("^Zeile (\\d+): "));
        const QRegularExpressionMatch match = named.match(message);
        if (!match.hasMatch() || !lines.contains(match.captured(1).toLongLong()))
            return QStringLiteral("refusal \"%1\" names no line with words").arg(message.left(200));
        // Two echoed pieces of at most 80 characters and the words around them.
        if (message.size() > 300)
            return QStringLiteral("refusal of %1 characters").arg(message.size());
        for (const QChar c : message)
            if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
                return QStringLiteral("control character U+%1 in the refusal").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        return QString();
    }
    qsizetype count = read.common.size();
    for (const PictureSection &section : read.sections)
        count += section.measurements.size();
    if (count > lines.size())
        return QStringLiteral("%1 measurements from %2 lines").arg(count).arg(lines.size());
    QString problem;
    const QStringList written = PlanLines(read, problem);
    if (!problem.isEmpty())
        return problem;
    MeasurementPlan again;
    try {
        again = ParseMeasurementFile(written.join(u'\n'));
    } catch (const Failure &failure) {
        return QStringLiteral("written back, refused: %1").arg(failure.message());
    }
    if (!Same(again, read))
        return QStringLiteral("written back as \"%1\", reads otherwise").arg(written.join(QStringLiteral(" / ")).left(400));
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    RequireNothingWrong(FileProblem(QString::fromUtf8(bytes)));
    if (size > 0)
        RequireNothingWrong(OptionProblem(kMeasurementKinds[data[0] % std::size(kMeasurementKinds)], QString::fromUtf8(bytes.mid(1))));
    return 0;
}
