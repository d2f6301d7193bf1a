// Bytes in, as the text of a measurement file (UTF-8) and as the value of
// a measurement option, through the measurement words. A file it accepts
// holds one measurement for each line with anything on it besides a
// comment, and written back line by line in the file's own words it reads
// the same; each of its measurements written as an option's value reads the
// same as well. A file it refuses names a line with something on it, and
// the message shows that line's text short and free of control characters.

#include "fuzz/FuzzSupport.h"
#include "measurements/MeasurementWords.h"
#include "model/Failure.h"

#include <QRegularExpression>
#include <cstddef>
#include <cstdint>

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
    }
    return a.minuend == b.minuend && a.subtrahend == b.subtrahend;
}

// The measurement is what its kind allows: a radius not below 0, a box not
// empty, names of a delta that are names.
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
QList<qsizetype> LinesWithMeasurements(const QString &text)
{
    QList<qsizetype> lines;
    const QStringList all = text.split(u'\n');
    for (qsizetype i = 0; i < all.size(); ++i)
        if (!all[i].section(u'#', 0, 0).trimmed().isEmpty())
            lines << i + 1;
    return lines;
}

QString FileProblem(const QString &text)
{
    const QList<qsizetype> lines = LinesWithMeasurements(text);
    QList<Measurement> read;
    try {
        read = ParseMeasurementFile(text);
    } catch (const Failure &failure) {
        const QString message = failure.message();
        static const QRegularExpression named(QStringLiteral("^Zeile (\\d+): "));
        const QRegularExpressionMatch match = named.match(message);
        if (!match.hasMatch() || !lines.contains(match.captured(1).toLongLong()))
            return QStringLiteral("refusal \"%1\" names no line with a measurement").arg(message.left(200));
        // Two echoed pieces of at most 80 characters and the words around them.
        if (message.size() > 300)
            return QStringLiteral("refusal of %1 characters").arg(message.size());
        for (const QChar c : message)
            if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
                return QStringLiteral("control character U+%1 in the refusal").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        return QString();
    }
    if (read.size() != lines.size())
        return QStringLiteral("%1 measurements from %2 lines").arg(read.size()).arg(lines.size());
    QStringList written;
    for (const Measurement &m : read) {
        if (const QString unsound = Unsound(m); !unsound.isEmpty())
            return QStringLiteral("a measurement with %1").arg(unsound);
        if (const QString problem = OptionProblem(m.kind, MeasurementOptionText(m)); !problem.isEmpty())
            return problem;
        if (!ParseMeasurementOption(m.kind, MeasurementOptionText(m)))
            return QStringLiteral("\"%1\" is no option value").arg(MeasurementOptionText(m));
        written << MeasurementFileLine(m);
    }
    QList<Measurement> again;
    try {
        again = ParseMeasurementFile(written.join(u'\n'));
    } catch (const Failure &failure) {
        return QStringLiteral("written back, refused: %1").arg(failure.message());
    }
    if (again.size() != read.size())
        return QStringLiteral("written back, %1 measurements instead of %2").arg(again.size()).arg(read.size());
    for (qsizetype i = 0; i < read.size(); ++i)
        if (!Same(again[i], read[i]))
            return QStringLiteral("\"%1\" reads otherwise").arg(written[i]);
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    RequireNothingWrong(FileProblem(QString::fromUtf8(bytes)));
    if (size > 0)
        RequireNothingWrong(OptionProblem(kMeasurementKinds[data[0] % 4], QString::fromUtf8(bytes.mid(1))));
    return 0;
}
