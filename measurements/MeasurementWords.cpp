/*
 * Reads and writes measurements as text in two notations, NAME=GEOMETRY for an option and KIND
 * NAME GEOMETRY for a line of a file, which share one geometry grammar. ParseGeometry reads that
 * grammar and GeometryText writes it, so a change to one needs the same change to the other.
 * LoadMeasurementFile decodes a file and passes its text to ParseMeasurementFile, which fills a
 * plan line by line. Default names and the names a delta refers to wait for CompleteMeasurements,
 * which needs the whole list. A malformed option gives no value, while a malformed file line
 * throws Failure with its line number.
 */
#include "measurements/MeasurementWords.h"

#include "analysis/EnumWords.h"
#include "model/Failure.h"
#include "model/IoFailure.h"
#include "model/QuotedText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Keeps the narrowing to int in Numbers exact, and leaves room for adding two such numbers:
// 2000000000 is still below the largest 32-bit int, 2147483647.
constexpr qint64 kCoordinateLimit = 1000000000;

// Letters and digits of any script, the underscore and the dot. The hyphen, the equals sign and
// the blank must stay out, because deltas, options and file lines are split at them.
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
    // Empty fields are kept, so "1,,2" has three fields and fails at the empty one instead of
    // passing as two numbers.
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

// A temperature as a user writes it: "3.5" or "3,5".
std::optional<double> Amount(const QString &text)
{
    bool ok = false;
    // Only the decimal sign is translated; a number with a thousands separator, such as "1.234,5",
    // becomes "1.234.5" and is refused.
    const double value = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// An isotherm's band: "LO..HI", or "LO.." for all from LO up.
std::optional<Measurement> ParseBand(const QString &text)
{
    const qsizetype dots = text.indexOf(QStringLiteral(".."));
    if (dots < 0)
        return std::nullopt;
    const std::optional<double> low = Amount(text.left(dots));
    const QString rest = text.mid(dots + 2).trimmed();
    const std::optional<double> high = rest.isEmpty() ? std::optional<double>(std::numeric_limits<double>::infinity())
                                                      : Amount(rest);
    // "30..40" gives 30 and 40, and "30.." gives 30 and infinity. "..40" fails because the lower
    // limit is empty. Equal limits pass, as both ends belong to the band.
    if (!low || !high || *high < *low)
        return std::nullopt;
    Measurement m;
    m.kind = MeasurementKind::Isotherm;
    m.low = *low;
    m.high = *high;
    return m;
}

// The numbers or names of a measurement without its name.
std::optional<Measurement> ParseGeometry(MeasurementKind kind, const QString &text)
{
    Measurement m;
    m.kind = kind;
    switch (kind) {
    case MeasurementKind::Spot: {
        // The form without a radius is tried first and leaves the radius at 0: "40,20" is a single
        // pixel, "40,20,3" a disc of radius 3. A negative radius is refused, a negative coordinate
        // is not.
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
        // A box needs at least one pixel each way. A line has no such rule, so its two ends may
        // coincide.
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
    case MeasurementKind::Isotherm:
        return ParseBand(text);
    }
    // Only a delta gets here. Names hold no hyphen, so "Motor-S1" splits into exactly two parts,
    // minuend first. Whether measurements of these names exist is not known yet;
    // CompleteMeasurements checks it.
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
        // A radius of 0 is left out, since ParseGeometry reads the short form back as 0.
        return m.radius == 0 ? numbers({m.at.x(), m.at.y()}) : numbers({m.at.x(), m.at.y(), m.radius});
    case MeasurementKind::Box:
        return numbers({m.at.x(), m.at.y(), m.size.width(), m.size.height()});
    case MeasurementKind::Line:
        return numbers({m.at.x(), m.at.y(), m.to.x(), m.to.y()});
    case MeasurementKind::Delta:
        break;
    case MeasurementKind::Isotherm: {
        // The shortest text that reads back as the same number; "LO.." for
        // a band without a top.
        const auto amount = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
        return amount(m.low) + QStringLiteral("..") + (std::isinf(m.high) ? QString() : amount(m.high));
    }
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
    // Gives "spot S1 40,20", or "spot 40,20" without a name. GeometryText puts no blanks into its
    // part, which matters because the file parser tells the two forms apart by their number of
    // words.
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
    // The first equals sign ends the name. With nothing before it, as in "=40,20", the option is
    // refused rather than taken as unnamed; a second one stays in the geometry and fails there.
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

// The list describes the words, but ParseMeasurementFile compares with literals of its own for
// those that are not kinds of measurement. Such a word added here needs a branch there as well, or
// it is offered in the error message and still refused.
const QList<FileWord> &MeasurementFileWords()
{
    static const QList<FileWord> words = [] {
        QList<FileWord> list;
        // One text for each kind in the order of the enumerators, as the kind's value is the index
        // below.
        const QString meanings[] = {
            QStringLiteral("Messpunkt: Pixel X,Y oder Kreis mit Radius R; Wert ist der Mittelwert"),
            QStringLiteral("Messrechteck; Wert ist der Höchstwert"),
            QStringLiteral("Messlinie mit Temperaturprofil; Wert ist der Höchstwert"),
            QStringLiteral("Differenz A − B der Werte zweier Messungen; ΔT für die Klassen"),
            QStringLiteral("Isotherme: färbt jedes Pixel von LO bis HI (beide eingeschlossen), mit LO.. jedes ab LO; "
                           "Anteil am Bild und an jedem Rechteck"),
        };
        for (MeasurementKind kind : kMeasurementKinds)
            list << FileWord{NamesOf(kind).word, QStringLiteral("[NAME] ") + NamesOf(kind).form, meanings[size_t(kind)]};
        list << FileWord{QStringLiteral("picture"), QStringLiteral("DATEI"),
                         QStringLiteral("beginnt den Abschnitt eines Bildes (Dateiname); was folgt, gilt nur für dieses "
                                        "Bild, was davor steht, für alle")}
             << FileWord{QStringLiteral("comment"), QStringLiteral("TEXT"), QStringLiteral("Kommentar zum Bild")}
             << FileWord{QStringLiteral("finding"), QStringLiteral("TEXT"), QStringLiteral("Befund zum Bild")}
             << FileWord{QStringLiteral("recommendation"), QStringLiteral("TEXT"), QStringLiteral("Empfehlung zum Bild")}
             << FileWord{QStringLiteral("reference"), QStringLiteral("NAME"),
                         QStringLiteral("Bezugsmessung: jeder andere Punkt und jedes Rechteck wird nach seinem Wert "
                                        "minus dem des Bezugs (ΔT) klassiert; in einem Abschnitt nur für dieses Bild")}
             << FileWord{QStringLiteral("class"), QStringLiteral("AB NAME MASSNAHME"),
                         QStringLiteral("eine Klasse eines eigenen Schemas: ab ΔT AB (einschließlich) bis zur "
                                        "nächsten; die Zeilen mit steigenden Schwellen, sie ersetzen die Vorgabe")}
             << FileWord{QStringLiteral("limit"), QStringLiteral("T"),
                         QStringLiteral("Grenze des Verlaufs einer Bildfolge: das erste Bild, dessen Höchstwert "
                                        "darüber liegt, wird genannt")};
        return list;
    }();
    return words;
}

namespace {

// The measurements' words (WordsOf(kMeasurementKinds)) and then the others.
QStringList FileWordList()
{
    QStringList words;
    for (const FileWord &word : MeasurementFileWords())
        words << word.word;
    return words;
}

} // namespace

MeasurementPlan ParseMeasurementFile(const QString &text)
{
    MeasurementPlan plan;
    // The first class line drops the default classes; this keeps later ones from dropping the
    // file's own.
    bool ownScheme = false;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // A comment starts at the first # anywhere in the line, so neither a note nor a picture's
        // file name can contain that sign.
        const qsizetype comment = line.indexOf(u'#');
        if (comment >= 0)
            line.truncate(comment);
        // Tabs, runs of blanks and the carriage return of a Windows line end all fold into single
        // blanks, also inside notes and file names.
        const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        // Does not return, so the code after a failed check may rely on what was checked: the
        // measurement is there after needs, the section after inSection. Blank and comment lines
        // count towards the line number.
        const auto refuse = [&](const QString &reason) {
            throw Failure(QStringLiteral("Zeile %1: %2").arg(i + 1).arg(reason));
        };
        const QString &word = words[0];
        const QString rest = words.mid(1).join(u' ');
        // Points into the plan's list and is good for this line only, because appending a section
        // may move the elements.
        PictureSection *section = plan.sections.isEmpty() ? nullptr : &plan.sections.last();
        const auto needs = [&](bool ok, const QString &form) {
            if (!ok)
                refuse(QStringLiteral("%1 braucht %2, nicht %3").arg(word, form, QuotedText(rest)));
        };
        const auto inSection = [&] {
            if (!section)
                refuse(QStringLiteral("%1 gehört zu einem Bild: davor fehlt picture DATEI").arg(word));
        };
        const auto topLevel = [&] {
            if (section)
                refuse(QStringLiteral("%1 gilt für alle Bilder und steht vor dem ersten picture").arg(word));
        };
        if (const std::optional<MeasurementKind> kind = KindOfWord(word)) {
            std::optional<Measurement> measurement;
            // The geometry has to be a single word. "spot S1 40,20" passes, while in "spot 40, 20"
            // the part "40," stands in the name's place and is refused.
            if (words.size() == 2 || (words.size() == 3 && IsName(words[1])))
                measurement = ParseGeometry(*kind, words.last());
            needs(measurement.has_value(), QStringLiteral("[NAME] ") + NamesOf(*kind).form);
            if (words.size() == 3)
                measurement->name = words[1];
            (section ? section->measurements : plan.common) << *measurement;
        } else if (word == u"picture") {
            needs(!rest.isEmpty(), QStringLiteral("DATEI"));
            // Compared as written: a picture's path and its bare file name count as two sections,
            // of which SectionOf prefers the path.
            for (const PictureSection &earlier : plan.sections)
                if (earlier.picture == rest)
                    refuse(QStringLiteral("das Bild %1 hat schon einen Abschnitt (Zeile %2)").arg(QuotedText(rest)).arg(earlier.line));
            PictureSection next;
            next.picture = rest;
            next.line = int(i + 1);
            plan.sections << next;
        } else if (word == u"comment" || word == u"finding" || word == u"recommendation") {
            needs(!rest.isEmpty(), QStringLiteral("TEXT"));
            inSection();
            QString &note = word == u"comment"   ? section->notes.comment
                            : word == u"finding" ? section->notes.finding
                                                 : section->notes.recommendation;
            // Further lines go on as paragraphs of the same note.
            note += (note.isEmpty() ? QString() : QStringLiteral("\n")) + rest;
        } else if (word == u"reference") {
            // Checks only the form of the name, because the measurement may follow further down;
            // it is looked up when the plan is completed. A later reference line at the same level
            // replaces the earlier one.
            needs(words.size() == 2 && IsName(words[1]), QStringLiteral("NAME"));
            (section ? section->reference : plan.reference) = words[1];
        } else if (word == u"class") {
            // The threshold and the name are one word each and the measure takes the rest: "class
            // 10 B Sofort handeln" gives 10, "B" and "Sofort handeln".
            const std::optional<double> given = words.size() >= 4 ? Amount(words[1]) : std::nullopt;
            needs(given.has_value(), QStringLiteral("AB NAME MASSNAHME"));
            const double from = given.value_or(0);
            topLevel();
            if (!ownScheme)
                plan.scheme.classes.clear();
            ownScheme = true;
            // Thresholds must rise strictly, so a second class from 10 is refused. The default
            // classes are gone by now, so only the file's own are compared.
            if (!plan.scheme.classes.isEmpty() && from <= plan.scheme.classes.last().from)
                refuse(QStringLiteral("die Schwelle %1 muss über der der Klasse davor liegen").arg(ShownText(words[1])));
            plan.scheme.classes << SeverityClass{from, words[2], words.mid(3).join(u' ')};
        } else if (word == u"limit") {
            const std::optional<double> limit = words.size() == 2 ? Amount(words[1]) : std::nullopt;
            needs(limit.has_value(), QStringLiteral("T"));
            topLevel();
            plan.limit = limit;
        } else {
            refuse(QStringLiteral("%1 ist kein Wort der Messdatei (%2)").arg(QuotedText(word), OneOf(FileWordList())));
        }
    }
    return plan;
}

MeasurementPlan LoadMeasurementFile(const QString &path)
{
    // Asked before opening, so that a folder gets its own failure.
    if (QFileInfo(path).isDir())
        throw FolderNotFile();
    QFile file(path);
    RequireIoSuccess([&file] { return file.open(QIODevice::ReadOnly); });
    // A list of measurements is short; reading stops past this, so that a
    // huge file or an endless device fails instead of filling the memory.
    constexpr qint64 kLargest = qint64(16) << 20;
    QByteArray bytes;
    RequireIoSuccess([&] {
        // One byte more than allowed is asked for: a file of exactly 16 MiB passes, and the extra
        // byte reveals a larger one without reading it all.
        bytes = file.read(kLargest + 1);
        // A read that breaks off can still return bytes; without this check the part would be
        // parsed as the whole file.
        return file.error() == QFileDevice::NoError;
    });
    if (bytes.size() > kLargest)
        throw Failure(QStringLiteral("Die Datei ist größer als 16 MiB und keine Liste von Messungen"));
    QString text = QString::fromUtf8(bytes);
    // A byte order mark left at the start would become part of the first word and make it unknown.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return ParseMeasurementFile(text);
}

// Works on its own copy in three passes: default names, then duplicates, then deltas. Each pass
// relies on the one before being finished for the whole list.
QList<Measurement> CompleteMeasurements(QList<Measurement> measurements)
{
    std::array<int, std::size(kMeasurementKinds)> ordinal{};
    for (Measurement &m : measurements) {
        // Named measurements count too, so an unnamed spot after one called Motor becomes S2, not
        // S1.
        const int place = ++ordinal[size_t(m.kind)];
        if (m.name.isEmpty())
            m.name = DefaultName(m.kind, place);
    }
    QHash<QString, MeasurementKind> kinds;
    for (const Measurement &m : measurements) {
        // A default name can clash with a given one: if the first spot is called S2, an unnamed
        // second spot gets S2 as well and the list is refused.
        if (kinds.contains(m.name))
            throw Failure(QStringLiteral("Der Name %1 ist mehrfach vergeben").arg(m.name));
        kinds.insert(m.name, m.kind);
    }
    for (const Measurement &m : measurements) {
        if (m.kind != MeasurementKind::Delta)
            continue;
        for (const QString &name : {m.minuend, m.subtrahend}) {
            const auto found = kinds.constFind(name);
            // All names are known by now, so a delta may refer to a later measurement or to a
            // default name. Since it cannot refer to another delta, deltas never form chains or
            // circles.
            if (found == kinds.constEnd() || *found == MeasurementKind::Delta || *found == MeasurementKind::Isotherm)
                throw Failure(
                    QStringLiteral("Die Differenz %1 nennt %2, aber keinen Punkt, kein Rechteck und keine Linie dieses Namens")
                        .arg(m.name, name));
        }
    }
    return measurements;
}
