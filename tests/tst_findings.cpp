// What a report tells a client beyond the figures: each picture's own
// measurements and the thermographer's words on it, the classes of the
// findings by ΔT and their count.
#include "measurements/MeasurementPlan.h"
#include "measurements/MeasurementWords.h"
#include "measurements/Severity.h"
#include "formats/CameraSidecar.h"
#include "model/Failure.h"
#include "model/MaskTransfer.h"
#include "support/ImageFiles.h"
#include "support/MaskFiles.h"
#include "support/PdfFiles.h"
#include "support/ToolRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>
#include <optional>

namespace {

// Grey g is g / 2 °C with one decimal, up to grey 200; 250 has none.
TableTexts HalfDegreeTable()
{
    // Starts from the default texts, so greys 201 to 255 keep whatever the default table gives
    // them; only 0 to 200 are replaced.
    TableTexts texts = DefaultTableTexts();
    // The German locale puts a decimal comma, so grey 47 becomes "23,5 °C" and grey 200 "100,0
    // °C". Expected temperatures throughout the tests rest on this halving.
    for (int grey = 0; grey <= 200; ++grey)
        texts[size_t(grey)] = QStringLiteral("%1 °C").arg(QLocale(QLocale::German).toString(grey / 2.0, 'f', 1));
    return texts;
}

// 40 x 30 pixels at 20,0 °C, a patch of 5 x 5 at 10,10 warmer by `excess` K.
QImage PatchPicture(double excess)
{
    QImage image = GreyPicture(40, 30);
    // Grey 40 is 20,0 °C under HalfDegreeTable.
    image.fill(40);
    // One kelvin is two greys, so an excess has to be a multiple of 0.5 to be met exactly: 3.5
    // gives 47 (23,5 °C), 15 gives 70 (35,0 °C). Anything finer would be cut off by the conversion
    // to uint.
    for (int y = 10; y < 15; ++y)
        for (int x = 10; x < 15; ++x)
            image.setPixel(x, y, uint(40 + 2 * excess));
    return image;
}

// 40 x 30 pixels at 20,0 °C with a field of 30 x 20 at 5,5 whose greys run
// 40 to 69 (20,0 to 34,5 °C) in a pattern.
int FieldGrey(int x, int y)
{
    // 7 and 30 have no common divisor, so the 30 columns of a field row hold each grey from 40 to
    // 69 exactly once, and the 20 rows hold each 20 times. Changing the factors changes the pixel
    // counts that isotherm() works with.
    return x >= 5 && x < 35 && y >= 5 && y < 25 ? 40 + (x * 7 + y * 3) % 30 : 40;
}

// Draws from FieldGrey alone, so a test can work out a pixel's expected temperature from its
// coordinates without reading the picture back.
QImage FieldPicture()
{
    QImage image = GreyPicture(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, uint(FieldGrey(x, y)));
    return image;
}

// Whether a colour is the rainbow's coldest blue, the field picture's ground.
bool IsGround(QRgb colour)
{
    // The limits leave some play for the rendering of the PDF page, where a colour need not come
    // back exactly.
    return qBlue(colour) > 235 && qRed(colour) < 20 && qGreen(colour) < 20;
}

// Three pictures from a camera, each with its sidecar as import writes it.
const double kExcesses[] = {3.5, 4, 15};

const QString kInspection = QStringLiteral(
    "# Verteilung Halle 3\n"
    "spot Bezug 30,25\n"
    "picture IR_0001.bmp\n"
    "spot Klemme 12,12\n"
    "delta DT Klemme-Bezug\n"
    "comment Klemme L1 leicht erwärmt.\n"
    "finding Erwärmung an der Klemme.\n"
    "recommendation Beim nächsten Rundgang erneut prüfen.\n"
    "picture IR_0002.bmp\n"
    "box Schütz 10,10,5,5\n"
    "delta DT Schütz-Bezug\n"
    "comment Schütz K2 unter Last.\n"
    "picture IR_0003.bmp\n"
    "spot Sicherung 12,12,1\n"
    "reference Bezug\n"
    "recommendation Sofort abschalten und instand setzen.\n");

// The plan as lines that show what each part holds.
QString Describe(const MeasurementPlan &plan)
{
    QStringList lines;
    // A measurement without a name shows as "-", since parsing leaves it unnamed; names such as S2
    // appear only in what MeasurementsOf returns.
    const auto measurements = [](const QList<Measurement> &list) {
        QStringList names;
        for (const Measurement &m : list)
            names << QStringLiteral("%1 %2").arg(NamesOf(m.kind).word, m.name.isEmpty() ? QStringLiteral("-") : m.name);
        return names.join(QStringLiteral(", "));
    };
    lines << QStringLiteral("alle: %1; Bezug %2").arg(measurements(plan.common), plan.reference);
    // The number in brackets is the section's line in the file. The notes go in with the other
    // texts in a single arg call, which replaces them in one pass, so a percent sign within a note
    // is not taken for a placeholder.
    for (const PictureSection &s : plan.sections)
        lines << QStringLiteral("%1 (%2): %3; Bezug %4; %5 | %6 | %7")
                     .arg(s.picture)
                     .arg(s.line)
                     .arg(measurements(s.measurements), s.reference, s.notes.comment, s.notes.finding,
                          s.notes.recommendation);
    QStringList classes;
    // arg and QString::number write a double with a decimal point whatever the locale, so a
    // threshold given as 5,5 is described as 5.5, and a whole one as plain 4.
    for (const SeverityClass &c : plan.scheme.classes)
        classes << QStringLiteral("%1 ab %2: %3").arg(c.name).arg(c.from).arg(c.action);
    lines << QStringLiteral("Klassen: %1").arg(classes.join(QStringLiteral("; ")));
    lines << QStringLiteral("Grenze: %1").arg(plan.limit ? QString::number(*plan.limit) : QStringLiteral("keine"));
    return lines.join(u'\n');
}

// The lines of a page's text, each trimmed and its runs of spaces made one.
QStringList Lines(const QString &text)
{
    QStringList lines;
    // Column padding thus plays no part in a comparison: a row is matched as its cells with single
    // spaces between them. Blank lines stay in the list as empty entries, so an index still counts
    // the lines of the text.
    for (const QString &line : text.split(u'\n'))
        lines << line.simplified();
    return lines;
}

} // namespace

// Qt Test runs initTestCase once and then the private slots in the order they are declared,
// calling a test once for each row of its _data slot. The tests share one temporary directory:
// what initTestCase writes there is input for later ones, and each adds further files under names
// of its own, so a new test must not reuse a name another one reads.
class TestFindings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // For files the test itself writes or reads; arguments to the tool are bare names instead,
    // because tool() hands it this directory.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    ToolRun tool(const QStringList &arguments) const { return RunTool(arguments, m_dir.path()); }
    QStringList pictures() const
    {
        // The order pairs with kExcesses by index, and the names with the picture lines of
        // kInspection; changing one means changing the others.
        return {QStringLiteral("IR_0001.bmp"), QStringLiteral("IR_0002.bmp"), QStringLiteral("IR_0003.bmp")};
    }

private slots:
    // A failed check in here makes Qt Test skip the test functions, which would have no input
    // files.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        SaveMaskFile(path(QStringLiteral("halb.tm")), HalfDegreeTable());
        // Picture i gets excess kExcesses[i], a source of its own and a time of 10:0i UTC. With
        // differing sources the three are no sequence, which the page count in
        // reportOfThreePictures relies on.
        for (int i = 0; i < 3; ++i) {
            const QString name = pictures()[i];
            QVERIFY(WriteBmp(path(name), PatchPicture(kExcesses[i])));
            CameraParticulars camera;
            camera.source = QStringLiteral("IR_000%1.jpg").arg(i + 1);
            camera.model = QStringLiteral("Testkamera");
            camera.captured = QDateTime(QDate(2025, 3, 12), QTime(10, i, 0), Qt::UTC);
            WriteBytes(CameraSidecarPath(path(name)), CameraSidecarJson(camera));
        }
        WriteBytes(path(QStringLiteral("halle3.txt")), kInspection.toUtf8());
        QVERIFY(WriteBmp(path(QStringLiteral("feld.bmp")), FieldPicture()));
    }

    // A class holds ΔT from its threshold up to the next one's; below the
    // first there is no finding.
    void severityClass_data()
    {
        // The rows sit on both sides of each default threshold, 1, 4 and 15 K: 3.999 still belongs
        // to class 1, while 4.0 already belongs to class 2. Negative values count as below the
        // first threshold, so a cooler spot is no finding.
        QTest::addColumn<double>("excess");
        QTest::addColumn<QString>("name");   // empty: no finding
        QTest::newRow("cooler") << -20.0 << "";
        QTest::newRow("none") << 0.0 << "";
        QTest::newRow("just below 1 K") << 0.999 << "";
        QTest::newRow("1 K") << 1.0 << "1";
        QTest::newRow("between 3 and 4 K") << 3.5 << "1";
        QTest::newRow("just below 4 K") << 3.999 << "1";
        QTest::newRow("4 K") << 4.0 << "2";
        QTest::newRow("just below 15 K") << 14.999 << "2";
        QTest::newRow("15 K") << 15.0 << "3";
        QTest::newRow("far above") << 120.0 << "3";
    }
    void severityClass()
    {
        QFETCH(double, excess);
        QFETCH(QString, name);
        const SeverityScheme &scheme = DefaultSeverityScheme();
        // ClassOf gives an index into scheme.classes, not the class itself, and nothing at all
        // below the first threshold. For 3.5 K it is index 0, named 1; for 15 K index 2, named 3.
        const std::optional<qsizetype> found = ClassOf(scheme, excess);
        QCOMPARE(found ? scheme.classes[*found].name : QString(), name);
    }

    void planFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parsed");   // Describe, or the failure
        // What Describe appends for a file without class and limit lines: the default scheme
        // applies, and there is no limit.
        const QString defaults = QStringLiteral("Klassen: 1 ab 1: möglicher Mangel, untersuchen; 2 ab 4: bei Gelegenheit "
                                                "instand setzen; 3 ab 15: sofort instand setzen\nGrenze: keine");
        // Blank lines count towards the line numbers, hence 4 and 11 for the two sections. A
        // remark after # is cut from a note, and the second comment line is joined to the first by
        // a line break. The second section has only its box, so its reference and notes stay
        // empty.
        QTest::newRow("sections, notes over several lines")
            << "spot Bezug 1,1\nreference Bezug\n\npicture Halle 3/IR 7.bmp\nspot 2,2\ncomment erste Zeile # Anmerkung\n"
               "comment zweite Zeile\nfinding warm\nrecommendation prüfen\nreference S1\npicture b.bmp\nbox B 0,0,1,1\n"
            << "alle: spot Bezug; Bezug Bezug\nHalle 3/IR 7.bmp (4): spot -; Bezug S1; erste Zeile\nzweite Zeile | warm | "
               "prüfen\nb.bmp (11): box B; Bezug ;  |  | \n"
                   + defaults;
        // Classes in the file replace the default ones as a whole rather than adding to them. Both
        // decimal signs are accepted, here 5,5 and 60.5.
        QTest::newRow("a scheme of its own, a limit")
            << "class 2 A beobachten\nclass 5,5 B bald instand setzen\nlimit 60.5\n"
            << "alle: ; Bezug \nKlassen: A ab 2: beobachten; B ab 5.5: bald instand setzen\nGrenze: 60.5";
        QTest::newRow("a comment outside a section")
            << "spot 1,1\ncomment warm\n" << "Zeile 2: comment gehört zu einem Bild: davor fehlt picture DATEI";
        QTest::newRow("a class in a section")
            << "picture a.bmp\nclass 1 A prüfen\n" << "Zeile 2: class gilt für alle Bilder und steht vor dem ersten picture";
        // Thresholds must rise strictly, so an equal one is refused as well; two classes from 4 K
        // would leave the first without any range.
        QTest::newRow("thresholds that do not rise")
            << "class 4 A prüfen\nclass 4 B reparieren\n"
            << "Zeile 2: die Schwelle 4 muss über der der Klasse davor liegen";
        QTest::newRow("a class without an action") << "class 4 A\n" << "Zeile 1: class braucht AB NAME MASSNAHME, nicht \"4 A\"";
        QTest::newRow("a limit that is no number") << "limit heiß\n" << "Zeile 1: limit braucht T, nicht \"heiß\"";
        // The failure names both places: the repeated line and, in brackets, the line where the
        // section first began.
        QTest::newRow("a picture twice")
            << "picture a.bmp\npicture b.bmp\npicture a.bmp\n" << "Zeile 3: das Bild \"a.bmp\" hat schon einen Abschnitt (Zeile 1)";
        QTest::newRow("a picture without a name") << "picture\n" << "Zeile 1: picture braucht DATEI, nicht \"\"";
        // Nothing but a remark follows the word, so no text is left once it is cut, and the
        // comment counts as missing.
        QTest::newRow("an empty comment") << "picture a.bmp\ncomment   # nichts\n"
                                          << "Zeile 2: comment braucht TEXT, nicht \"\"";
    }
    void planFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, parsed);
        QString result;
        // The failure's message takes the place of the description, so a single column serves both
        // outcomes. A faulty file that parses after all fails the comparison and shows what was
        // read from it.
        try {
            result = Describe(ParseMeasurementFile(text));
        } catch (const Failure &failure) {
            result = failure.message();
        }
        QCOMPARE(result, parsed);
    }

    // A picture is measured with the common measurements and its section's,
    // named together; a section finds its picture by file name or path.
    void picturesOwnMeasurements_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("measured");   // names, reference, comment; or the failure of CheckPlan
        // No section carries the path Werk/a.bmp, so the one for the file name a.bmp applies. Its
        // unnamed spot becomes S2 because the common spot Bezug already counts as the first, and
        // the unnamed delta becomes D1.
        QTest::newRow("by file name") << "Werk/a.bmp" << "Bezug S2 D1; Bezug; A";
        // The section's reference may be a name that was given automatically, here S2 for its own
        // unnamed spot.
        QTest::newRow("by path") << "Halle/b.bmp" << "Bezug S2; S2; B";
        QTest::newRow("without a section") << "c.bmp" << "Bezug; ; ";
        // Both the section a.bmp and the section Keller/a.bmp would fit; the full path wins
        // although it comes later in the file. It sets no reference, and none is taken over from
        // the other section.
        QTest::newRow("by path, before a section of its file name") << "Keller/a.bmp" << "Bezug S2; ; K";
    }
    void picturesOwnMeasurements()
    {
        QFETCH(QString, picture);
        QFETCH(QString, measured);
        const MeasurementPlan plan = ParseMeasurementFile(QStringLiteral(
            "spot Bezug 1,1\npicture a.bmp\nspot 2,2\ndelta S2-Bezug\nreference Bezug\ncomment A\n"
            "picture Halle/b.bmp\nspot 3,3\nreference S2\ncomment B\npicture Keller/a.bmp\nspot 4,4\ncomment K\n"));
        CheckPlan(plan);
        const PictureMeasurements taken = MeasurementsOf(plan, picture);
        QStringList names;
        for (const Measurement &m : taken.measurements)
            names << m.name;
        QCOMPARE(QStringLiteral("%1; %2; %3").arg(names.join(u' '), taken.reference, taken.notes.comment), measured);
    }

    // A fault in the common part is reported bare, one in a section with the picture and the line
    // on which its section starts.
    void planChecks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("failure");
        QTest::newRow("a reference of no measurement")
            << "spot 1,1\nreference Motor\n" << "Der Bezug Motor ist kein Punkt, kein Rechteck und keine Linie";
        // D1 exists as a name here, yet a difference has no temperature of its own to compare
        // others with, so it is refused like an unknown name.
        QTest::newRow("a delta as the reference")
            << "spot 1,1\nspot 2,2\ndelta S1-S2\nreference D1\n" << "Der Bezug D1 ist kein Punkt, kein Rechteck und keine Linie";
        // Common and section names share one space, since a picture is measured with both
        // together.
        QTest::newRow("a section's name twice")
            << "spot A 1,1\npicture a.bmp\nbox A 0,0,1,1\n" << "Bild \"a.bmp\" (Zeile 2): Der Name A ist mehrfach vergeben";
        // With no common spot ahead of it, the unnamed spot is S1, so that half of the delta is
        // found and only X is complained about.
        QTest::newRow("a section's delta of an unknown name")
            << "picture a.bmp\nspot 1,1\ndelta S1-X\n"
            << "Bild \"a.bmp\" (Zeile 1): Die Differenz D1 nennt X, aber keinen Punkt, kein Rechteck und keine Linie dieses Namens";
        // A is measured in a.bmp only, so the section of b.bmp cannot refer to it.
        QTest::newRow("a section's reference of another section's name")
            << "picture a.bmp\nspot A 1,1\npicture b.bmp\nreference A\n"
            << "Bild \"b.bmp\" (Zeile 3): Der Bezug A ist kein Punkt, kein Rechteck und keine Linie";
    }
    void planChecks()
    {
        QFETCH(QString, text);
        QFETCH(QString, failure);
        // Stays empty if the plan passes, which then fails the comparison with the expected
        // message.
        QString message;
        try {
            CheckPlan(ParseMeasurementFile(text));
        } catch (const Failure &f) {
            message = f.message();
        }
        QCOMPARE(message, failure);
    }

    // stats writes ΔT, the class and its action in each of its formats.
    void classesInStats()
    {
        // The list ends with --format, so each run below only appends the format's name.
        const QStringList arguments{QStringLiteral("stats"), QStringLiteral("IR_0001.bmp"), QStringLiteral("IR_0003.bmp"),
                                    QStringLiteral("--mask"), QStringLiteral("halb.tm"), QStringLiteral("--measure"),
                                    QStringLiteral("halle3.txt"), QStringLiteral("--format")};
        const ToolRun csv = tool(arguments + QStringList{QStringLiteral("csv")});
        // The section of the picture not asked for is named, lest its words seem lost.
        QCOMPARE(csv.err, QStringLiteral("quendral-tool: halle3.txt: Zeile 9: Warnung: kein Bild \"IR_0002.bmp\" angegeben, "
                                         "der Abschnitt bleibt unbenutzt\n"));
        QCOMPARE(csv.exitCode, 0);
        const QStringList lines = csv.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines[0].endsWith(QStringLiteral(",delta_t,class,action,error")));
        // A header and seven rows: four for IR_0001.bmp and three for IR_0003.bmp. In each picture
        // one row comes ahead of the measurements in their file order, which puts Bezug at 2, DT
        // at 4 and Sicherung at 7. The JSON array has no header, so its indexes are one lower.
        QCOMPARE(lines.size(), 8);
        // The four commas at the end are the empty ΔT, class, action and error. The first
        // picture's section names no reference, so a plain spot in it has no ΔT.
        QVERIFY2(lines[2].startsWith(u"IR_0001.bmp,Bezug,spot,20.000,") && lines[2].endsWith(u",,,,"), qPrintable(lines[2]));
        // The action contains a comma and is therefore quoted; the last comma stands before the
        // empty error column. For a delta the difference itself is the ΔT, so 3.500 appears twice.
        QVERIFY2(lines[4].startsWith(u"IR_0001.bmp,DT,delta,3.500,")
                     && lines[4].endsWith(u",3.500,1,\"möglicher Mangel, untersuchen\","),
                 qPrintable(lines[4]));
        // A spot is classed by its distance from the reference: 35 - 20 = 15 K, just reaching
        // class 3.
        QVERIFY2(lines[7].startsWith(u"IR_0003.bmp,Sicherung,spot,35.000,")
                     && lines[7].endsWith(u",15.000,3,sofort instand setzen,"),
                 qPrintable(lines[7]));

        const ToolRun json = tool(arguments + QStringList{QStringLiteral("json")});
        const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows[6][QStringLiteral("measurement")].toString(), QStringLiteral("Sicherung"));
        QCOMPARE(rows[6][QStringLiteral("delta_t")].toDouble(), 15.0);
        QCOMPARE(rows[6][QStringLiteral("class")].toString(), QStringLiteral("3"));
        QCOMPARE(rows[6][QStringLiteral("action")].toString(), QStringLiteral("sofort instand setzen"));
        QCOMPARE(rows[5][QStringLiteral("measurement")].toString(), QStringLiteral("Bezug"));
        // isNull holds for an explicit null only; a key left out would read as undefined and fail
        // here. So the row must carry the keys even without a value.
        QVERIFY(rows[5][QStringLiteral("class")].isNull());   // the reference itself
        QVERIFY(rows[5][QStringLiteral("delta_t")].isNull());

        const ToolRun table = tool(arguments + QStringList{QStringLiteral("table")});
        // The table is written for people: German words and decimal commas, where CSV uses the
        // point. Its header is a single line, so the row numbers match those of the CSV.
        const QStringList tableLines = Lines(table.out);
        QVERIFY2(tableLines[0].endsWith(QStringLiteral("ΔT [K] Klasse Maßnahme Fehler")), qPrintable(tableLines[0]));
        QVERIFY2(tableLines[4].startsWith(u"IR_0001.bmp DT Differenz 3,500 ")
                     && tableLines[4].endsWith(u" 3,500 1 möglicher Mangel, untersuchen"),
                 qPrintable(tableLines[4]));
    }

    // A scheme of the file's own replaces the default one, in stats and report.
    void ownScheme()
    {
        // This file has no picture sections, so its delta is measured in all three pictures.
        WriteBytes(path(QStringLiteral("eigen.txt")), "class 2 A beobachten\nclass 5,5 B bald instand setzen\n"
                                                      "spot Bezug 30,25\nspot Heiß 12,12\ndelta DT Heiß-Bezug\n");
        QStringList classes;
        for (const QString &picture : pictures()) {
            const ToolRun run = tool({QStringLiteral("stats"), picture, QStringLiteral("--mask"), QStringLiteral("halb.tm"),
                                      QStringLiteral("--measure"), QStringLiteral("eigen.txt"), QStringLiteral("--format"),
                                      QStringLiteral("json")});
            // The delta is the file's last measurement, so its row comes last in the array.
            const QJsonObject delta = QJsonDocument::fromJson(run.out.toUtf8()).array().last().toObject();
            classes << delta[QStringLiteral("class")].toString() + u' ' + delta[QStringLiteral("action")].toString();
        }
        // ΔT 3,5, 4 and 15 K.
        QCOMPARE(classes, (QStringList{"A beobachten", "A beobachten", "B bald instand setzen"}));

        const ToolRun run = tool(QStringList{QStringLiteral("report")} + pictures()
                                 + QStringList{QStringLiteral("--mask"), QStringLiteral("halb.tm"), QStringLiteral("--measure"),
                                               QStringLiteral("eigen.txt"), QStringLiteral("-o"), QStringLiteral("eigen.pdf")});
        QCOMPARE(run.exitCode, 0);
        const QStringList overview = Lines(PdfText(path(QStringLiteral("eigen.pdf")), 1));
        // The rows run from the most severe class down to the line for no finding. The top class
        // is open upwards, while the others end where the next begins. Of 3,5, 4 and 15 K two fall
        // into A and one into B, and the last line is printed even with a count of 0.
        for (const QString &count : {QStringLiteral("B ab 5,5 K bald instand setzen 1"),
                                     QStringLiteral("A 2 K bis unter 5,5 K beobachten 2"),
                                     QStringLiteral("– unter 2 K kein Befund 0")})
            QVERIFY2(overview.contains(count), qPrintable(count + QStringLiteral(" fehlt in:\n") + overview.join(u'\n')));
    }

    // A report over three camera pictures, each with its own measurements,
    // comment and recommendation, its findings classed by ΔT and counted in
    // the overview.
    void reportOfThreePictures()
    {
        const ToolRun run = tool(QStringList{QStringLiteral("report")} + pictures()
                                 + QStringList{QStringLiteral("--mask"), QStringLiteral("halb.tm"), QStringLiteral("--measure"),
                                               QStringLiteral("halle3.txt"), QStringLiteral("-o"), QStringLiteral("halle3.pdf")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QString pdf = path(QStringLiteral("halle3.pdf"));
        // The overview and one page for each picture; a trend page would make it five.
        QCOMPARE(PdfPageCount(pdf), 4);

        const QStringList overview = Lines(PdfText(pdf, 1));
        // The excesses 15, 4 and 3,5 K put one finding into each default class, so a boundary
        // shifted to the wrong side would change two counts at once.
        for (const QString &count : {QStringLiteral("3 ab 15 K sofort instand setzen 1"),
                                     QStringLiteral("2 4 K bis unter 15 K bei Gelegenheit instand setzen 1"),
                                     QStringLiteral("1 1 K bis unter 4 K möglicher Mangel, untersuchen 1"),
                                     QStringLiteral("– unter 1 K kein Befund 0")})
            QVERIFY2(overview.contains(count), qPrintable(count + QStringLiteral(" fehlt in:\n") + overview.join(u'\n')));

        struct Expected
        {
            QString own;        // the picture's own measurement
            QStringList others; // those of the other pictures, which it lacks
            QString finding;    // its row in the table of findings
            QStringList words;  // the thermographer's
        };
        // Listed in the order of pictures(), so entry i describes page i + 2. The third picture
        // has no comment in its section, and its page must therefore lack even the label
        // Kommentar.
        const Expected expected[] = {
            {QStringLiteral("Klemme"),
             {QStringLiteral("Schütz"), QStringLiteral("Sicherung")},
             QStringLiteral("DT Differenz 3,5 K 3,5 K 1 möglicher Mangel, untersuchen"),
             {QStringLiteral("Kommentar Klemme L1 leicht erwärmt."), QStringLiteral("Befund Erwärmung an der Klemme."),
              QStringLiteral("Empfehlung Beim nächsten Rundgang erneut prüfen.")}},
            {QStringLiteral("Schütz"),
             {QStringLiteral("Klemme"), QStringLiteral("Sicherung")},
             QStringLiteral("DT Differenz 4,0 K 4,0 K 2 bei Gelegenheit instand setzen"),
             {QStringLiteral("Kommentar Schütz K2 unter Last.")}},
            {QStringLiteral("Sicherung"),
             {QStringLiteral("Klemme"), QStringLiteral("Schütz"), QStringLiteral("Kommentar")},
             QStringLiteral("Sicherung Punkt 35,0 °C 15,0 K 3 sofort instand setzen"),
             {QStringLiteral("Empfehlung Sofort abschalten und instand setzen.")}},
        };
        for (int i = 0; i < 3; ++i) {
            const QString text = PdfText(pdf, i + 2);
            const QStringList lines = Lines(text);
            QVERIFY2(text.contains(pictures()[i]) && text.contains(expected[i].own), qPrintable(text));
            for (const QString &other : expected[i].others)
                QVERIFY2(!text.contains(other), qPrintable(other + QStringLiteral(" auf Seite ") + QString::number(i + 2)));
            // The whole line has to match, from the name to the action, so a missing or additional
            // cell in the row fails as well.
            QVERIFY2(lines.contains(expected[i].finding), qPrintable(expected[i].finding + u'\n' + text));
            for (const QString &words : expected[i].words)
                QVERIFY2(lines.contains(words), qPrintable(words + u'\n' + text));
            // The reference is measured but not classed.
            const QString bezug = *std::find_if(lines.begin(), lines.end(),
                                                [](const QString &line) { return line.startsWith(u"Bezug Punkt"); });
            QVERIFY2(bezug.endsWith(QStringLiteral("0,0 K 1")), qPrintable(bezug));
        }
    }

    // The class's colour mark lies in its measurement's rows, in no other.
    void classMarkBesideItsRow()
    {
        // IR_0002.bmp has a ΔT of 4 K and so belongs to class 2.
        const ToolRun run = tool({QStringLiteral("report"), QStringLiteral("IR_0002.bmp"), QStringLiteral("--mask"),
                                  QStringLiteral("halb.tm"), QStringLiteral("--measure"), QStringLiteral("halle3.txt"),
                                  QStringLiteral("-o"), QStringLiteral("mark.pdf")});
        QCOMPARE(run.exitCode, 0);
        const QString pdf = path(QStringLiteral("mark.pdf"));
        constexpr int kDotsPerInch = 150;
        // A report on a single picture has no overview page ahead of it, so its tables are on page
        // 1.
        const QImage page = PdfPage(pdf, 1, kDotsPerInch);
        // The scheme's classes are indexed from 0, so 1 is the class named 2.
        const QRgb colour = ClassColour(DefaultSeverityScheme(), 1);
        // The marks' pixels in the band of a word's line, right of the word.
        const auto marksBeside = [&](const PdfWord &word) {
            // Word boxes are in points, 72 to the inch, while the page image has 150 dots to the
            // inch: a word ending at 72 points ends at dot 150.
            const double scale = kDotsPerInch / 72.0;
            int marks = 0;
            for (int y = int(word.box.top() * scale); y <= int(word.box.bottom() * scale); ++y)
                for (int x = int(word.box.right() * scale); x < page.width(); ++x)
                    marks += IsNear(page.pixel(x, y), colour, 24);
            return marks;
        };
        // The names that open the rows of the tables, below the picture.
        const QList<PdfWord> words = PdfWords(pdf, 1);
        // Serves as a landmark twice: its bottom edge separates the tables from the picture above,
        // and its left edge marks where the first column starts.
        const auto heading = std::find_if(words.begin(), words.end(), [](const PdfWord &w) { return w.text == u"Messwerte"; });
        QVERIFY(heading != words.end());
        int classedRows = 0, otherRows = 0;
        for (const PdfWord &word : words) {
            // Keeps only words in the first column below the heading. The same names may also
            // stand elsewhere on the page, and counting those would distort both totals.
            if (word.box.top() < heading->box.bottom() || word.box.left() > heading->box.left() + 10)
                continue;
            // The two limits differ on purpose in strictness: a classed row needs more than ten
            // coloured dots to count as marked, while a single one is enough to fault any other
            // row.
            if (word.text == u"DT")
                classedRows += marksBeside(word) > 10;
            else if (word.text == u"Bezug" || word.text == u"Schütz" || word.text == u"Gesamtbild")
                otherRows += marksBeside(word) > 0;
        }
        // In the table of measurements and in that of the findings.
        QCOMPARE(classedRows, 2);
        QCOMPARE(otherRows, 0);
    }

    void isothermOption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("place");   // empty: refused
        // The name before = is optional; the rows without it yield an empty name, so their
        // expected text starts with the colon.
        QTest::newRow("a band") << "Heiß=60..80" << "Heiß: 60 bis 80";
        QTest::newRow("decimal comma and point") << "28,5..34.9" << ": 28,5 bis 34,9";
        // An end left out leaves the band open on that side.
        QTest::newRow("above a limit") << "60.." << ": ab 60";
        // The sign belongs to the number and the two dots separate, so a band may lie wholly below
        // zero.
        QTest::newRow("below zero") << "-10..-2,5" << ": -10 bis -2,5";
        // Equal ends are a valid band because both belong to it; only a lower end above the upper
        // one is refused.
        QTest::newRow("one temperature") << "30..30" << ": 30 bis 30";
        QTest::newRow("the wrong way round") << "80..60" << "";
        QTest::newRow("no band") << "60" << "";
        QTest::newRow("not a number") << "heiß.." << "";
        // A single dot is a decimal point, so this is the one number 60.80 and no band.
        QTest::newRow("one dot") << "60.80" << "";
    }
    void isothermOption()
    {
        QFETCH(QString, text);
        QFETCH(QString, place);
        const std::optional<Measurement> m = ParseMeasurementOption(MeasurementKind::Isotherm, text);
        QCOMPARE(m ? QStringLiteral("%1: %2").arg(m->name, PlaceText(*m)) : QString(), place);
    }

    // An isotherm marks exactly the pixels in its band, both ends included,
    // and gives their share of the picture and of each box.
    void isotherm()
    {
        const QString file = QStringLiteral("box Feld 5,5,30,20\nisotherm Band 29..31\n");
        WriteBytes(path(QStringLiteral("iso.txt")), file.toUtf8());
        // 29 to 31 °C are the greys 58 to 62. Each of these five occurs once in each of the 20
        // field rows, which makes 100 pixels; the ground at grey 40 adds none.
        int inBand = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                inBand += FieldGrey(x, y) >= 58 && FieldGrey(x, y) <= 62;
        // Guards against a changed pattern that leaves the band nearly empty, in which case the
        // comparisons below would prove little.
        QVERIFY(inBand > 20);

        const ToolRun stats = tool({QStringLiteral("stats"), QStringLiteral("feld.bmp"), QStringLiteral("--mask"),
                                    QStringLiteral("halb.tm"), QStringLiteral("--measure"), QStringLiteral("iso.txt"),
                                    QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(stats.err, QString());
        const QJsonArray rows = QJsonDocument::fromJson(stats.out.toUtf8()).array();
        // The isotherm adds two rows: one for the picture as a whole at index 2 and one for its
        // part within the box Feld at index 3.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[2][QStringLiteral("kind")].toString(), QStringLiteral("isotherm"));
        QCOMPARE(rows[2][QStringLiteral("pixels")].toInt(), inBand);
        // Both ends of the band occur in the field, so exact values here show that neither end is
        // left out.
        QCOMPARE(rows[2][QStringLiteral("lowest")].toDouble(), 29.0);
        QCOMPARE(rows[2][QStringLiteral("highest")].toDouble(), 31.0);
        // Of 40 x 30 = 1200 pixels 100 are 8.3333 percent; the expected value is rounded to four
        // decimals like the one in the output.
        QCOMPARE(rows[2][QStringLiteral("share")].toDouble(), std::round(100.0 * inBand / 1200 * 1e4) / 1e4);
        QCOMPARE(rows[3][QStringLiteral("measurement")].toString(), QStringLiteral("Band/Feld"));
        QCOMPARE(rows[3][QStringLiteral("pixels")].toInt(), inBand);
        // The same 100 pixels measured against the box's 30 x 20 = 600 give 16.6667 percent, since
        // the band lies entirely inside the field.
        QCOMPARE(rows[3][QStringLiteral("share")].toDouble(), std::round(100.0 * inBand / 600 * 1e4) / 1e4);

        // The band comes from the command line this time, covering the option as well as the file.
        // The rainbow palette is needed for what follows, since IsGround looks for its coldest
        // blue.
        const ToolRun run = tool({QStringLiteral("report"), QStringLiteral("feld.bmp"), QStringLiteral("--mask"),
                                  QStringLiteral("halb.tm"), QStringLiteral("--isotherm"), QStringLiteral("Band=29..31"),
                                  QStringLiteral("--palette"), QStringLiteral("rainbow"), QStringLiteral("-o"),
                                  QStringLiteral("iso.pdf")});
        QCOMPARE(run.exitCode, 0);
        const QString pdf = path(QStringLiteral("iso.pdf"));
        const QStringList lines = Lines(PdfText(pdf, 1));
        const QString share = QLocale(QLocale::German).toString(100.0 * inBand / 1200, 'f', 2);
        // value(0) gives an empty string when no line matches, so the check below fails in an
        // orderly way instead of reaching past the list's end.
        const QString row = lines.filter(QStringLiteral("Band Isotherme")).value(0);
        QVERIFY2(row.startsWith(QStringLiteral("Band Isotherme 29 bis 31 %1 % 29,0 °C 31,0 °C ").arg(share))
                     && row.endsWith(QStringLiteral(" %1").arg(inBand)),
                 qPrintable(row));

        constexpr int kDotsPerInch = 100;
        const QImage page = PdfPage(pdf, 1, kDotsPerInch);
        // The picture's ground reaches its top and left edges; its right
        // and bottom edges lie where the ground of its second row and
        // column ends, clear of the coldest pixel's mark in the corner.
        int left = page.width(), top = page.height();
        // Finds the picture's top left corner on the page as the smallest x and y of any ground
        // dot; the two need not come from the same dot.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (IsGround(page.pixel(x, y))) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
        constexpr int kInside = 20;   // dots: within the second pixel at this resolution
        int right = left + kInside, bottom = top + kInside;
        // Walks right along the second pixel row, which is ground over its full width because the
        // field starts only at row 5. The loop after it does the same downwards in the second
        // column.
        while (right + 1 < page.width() && IsGround(page.pixel(right + 1, top + kInside)))
            ++right;
        while (bottom + 1 < page.height() && IsGround(page.pixel(left + kInside, bottom + 1)))
            ++bottom;
        // Dots for one picture pixel, from the width over 40 columns. The height over 30 rows must
        // agree within 3 dots, which confirms that the edges were found correctly.
        const double side = (right + 1 - left) / 40.0;
        QVERIFY2(std::abs((bottom + 1 - top) - side * 30) < 3, qPrintable(QString::number(side)));
        const QRgb colour = qRgb(0x00, 0xd2, 0x3c);
        int marked = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                // The marks of the hottest (12, 5) and coldest (0, 0) pixel cover their centres.
                if ((x == 12 && y == 5) || (x == 0 && y == 0))
                    continue;
                // Samples three tenths into the pixel from its top left, away from the borders
                // where neighbouring colours could blend. With a side of 16 dots, column 10 is
                // read about 165 dots from the left edge.
                const QRgb seen = page.pixel(int(left + (x + 0.3) * side), int(top + (y + 0.3) * side));
                const bool band = FieldGrey(x, y) >= 58 && FieldGrey(x, y) <= 62;
                // Holds in both directions: a band pixel must show the isotherm's colour, and any
                // other pixel must not.
                QVERIFY2(IsNear(seen, colour, 30) == band,
                         qPrintable(QStringLiteral("%1, %2: %3").arg(x).arg(y).arg(seen, 0, 16)));
                marked += band;
            }
        // The pixels passed over above lie outside the band, so the number checked must still
        // reach the full count.
        QCOMPARE(marked, inBand);
    }

    // The frames of one sequence get a page of their trend, in the order
    // of their frames, which names the first frame above the file's limit.
    void trendOfASequence()
    {
        // Frames 1 to 5, 30 s apart, the patch 0 to 20 K above the ground.
        QStringList frames;
        // The patch reads 20, 25, 30, 35 and 40 °C in turn, so the limit of 32 °C is first passed
        // at frame 4, taken 3 x 30 = 90 s after 10:00:00.
        for (int frame = 1; frame <= 5; ++frame) {
            const QString name = QStringLiteral("folge%1.bmp").arg(frame);
            QVERIFY(WriteBmp(path(name), PatchPicture(5.0 * (frame - 1))));
            CameraParticulars camera;
            camera.source = QStringLiteral("Folge.seq");
            camera.frame = frame;
            camera.frames = 5;
            camera.captured = QDateTime(QDate(2025, 3, 12), QTime(10, 0, 0), Qt::UTC).addSecs(30 * (frame - 1));
            WriteBytes(CameraSidecarPath(path(name)), CameraSidecarJson(camera));
            frames << name;
        }
        WriteBytes(path(QStringLiteral("folge.txt")), "spot Heiß 12,12\nspot Kalt 30,25\nlimit 32\n");
        // Given as frames 3, 1, 5, 2, 4, so a trend that followed the order of the arguments would
        // show up as wrong times or a wrong first frame.
        const QStringList shuffled{frames[2], frames[0], frames[4], frames[1], frames[3]};
        // --force lets a run overwrite an existing report, which the repeated use of keine.pdf
        // below needs.
        const auto report = [&](const QStringList &pictures, const QString &out) {
            return tool(QStringList{QStringLiteral("report")} + pictures
                        + QStringList{QStringLiteral("--mask"), QStringLiteral("halb.tm"), QStringLiteral("--measure"),
                                      QStringLiteral("folge.txt"), QStringLiteral("-o"), out, QStringLiteral("--force")});
        };
        const ToolRun run = report(shuffled, QStringLiteral("folge.pdf"));
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QString text = PdfText(path(QStringLiteral("folge.pdf")));
        const QStringList lines = Lines(text);
        for (const QString &expected :
             {QStringLiteral("Verlauf über die Bilder der Folge"), QStringLiteral("Zeit seit dem ersten Bild [s]"),
              QStringLiteral("durchgezogen: Höchstwert, gestrichelt: Mittelwert, rot gestrichelt: Grenze"), QStringLiteral("Erstes Bild über 32,0 °C")})
            QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
        // The picture's highest and the spot's pass 32 °C at the fourth frame, 90 s on.
        for (const QString &row : {QStringLiteral("Gesamtbild 4 folge4.bmp 12.03.2025 10:01:30 35,0 °C"),
                                   QStringLiteral("Heiß 4 folge4.bmp 12.03.2025 10:01:30 35,0 °C"),
                                   QStringLiteral("Kalt – nicht überschritten")})
            QVERIFY2(lines.contains(row), qPrintable(row + u'\n' + text));

        // Frames of different sequences, or a frame twice, are no sequence.
        CameraParticulars other = ParseCameraSidecar(ReadBytes(CameraSidecarPath(path(frames[1]))), QString());
        // Everything else is kept from frame 2, so the source alone sets this picture apart from
        // the sequence.
        other.source = QStringLiteral("Andere.seq");
        QVERIFY(WriteBmp(path(QStringLiteral("andere.bmp")), PatchPicture(0)));
        WriteBytes(CameraSidecarPath(path(QStringLiteral("andere.bmp"))), CameraSidecarJson(other));
        // In turn: two sources, frame 2 given twice, and a frame together with a picture that has
        // a source of its own.
        for (const QStringList &pictures : {QStringList{frames[0], QStringLiteral("andere.bmp")},
                                            QStringList{frames[0], frames[1], frames[1]},
                                            QStringList{frames[0], QStringLiteral("IR_0001.bmp")}}) {
            const ToolRun mixed = report(pictures, QStringLiteral("keine.pdf"));
            // Such a mixture is no error: the report is still written, only without the trend
            // page.
            QCOMPARE(mixed.exitCode, 0);
            QVERIFY(!PdfText(path(QStringLiteral("keine.pdf"))).contains(QStringLiteral("Verlauf")));
        }

        // A sidecar that cannot be read stops the report.
        WriteBytes(CameraSidecarPath(path(QStringLiteral("andere.bmp"))), "{kaputt");
        // The picture itself is still intact; the damaged sidecar alone ends the run, and the
        // message names that file rather than the picture.
        const ToolRun broken = report({frames[0], QStringLiteral("andere.bmp")}, QStringLiteral("keine.pdf"));
        QCOMPARE(broken.exitCode, 1);
        QCOMPARE(broken.err, QStringLiteral("quendral-tool: andere.camera.json: keine lesbaren Angaben der Kamera\n"));
    }

    // The report's help names every word of the measurement file.
    void helpListsEveryWord()
    {
        const ToolRun run = tool({QStringLiteral("report"), QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        // Taking the words from the parser's own list makes a newly added word fail here until the
        // help explains it. The pattern wants a line indented by two spaces, the word, its form
        // and then some explanation; escaping keeps special characters in a form from acting as
        // part of the pattern.
        for (const FileWord &word : MeasurementFileWords())
            QVERIFY2(QRegularExpression(QStringLiteral("\\n  %1 %2 +\\S").arg(QRegularExpression::escape(word.word),
                                                                              QRegularExpression::escape(word.form)))
                         .match(run.out)
                         .hasMatch(),
                     qPrintable(word.word));
        // Each action must appear in one piece; a line break inside it would fail the search.
        for (const SeverityClass &severity : DefaultSeverityScheme().classes)
            QVERIFY2(run.out.contains(severity.action), qPrintable(severity.action));
    }
};

// Provides main(), which runs the slots of the class. The moc file is included below because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestFindings)
#include "tst_findings.moc"
