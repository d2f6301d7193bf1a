// Measurements in regions of a picture and the inspection report that shows them.
#include "measurements/MeasurementWords.h"
#include "measurements/Measuring.h"
#include "analysis/Palette.h"
#include "report/ReportFlow.h"
#include "formats/CameraSidecar.h"
#include "model/Failure.h"
#include "model/GreyKeys.h"
#include "model/MaskTransfer.h"
#include "support/ImageFiles.h"
#include "support/MaskFiles.h"
#include "support/PdfFiles.h"
#include "support/ToolRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <cmath>

// Lets a Coverage travel through a test data column: coverage_data() stores one in each row and
// QFETCH in coverage() takes it out again. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace below and before the first use of the type in a column.
Q_DECLARE_METATYPE(Coverage)

namespace {

// 10 x 8 pixels, grey 10 * y + x, whose temperature is the grey level;
// grey 200 (pixel 0,7 holds it) has none.
QImage RampPicture()
{
    // setPixel() and fill() are handed the grey level itself here and in the other fixtures, not a
    // colour: row 3, column 4 gets 34.
    QImage image = GreyPicture(10, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixel(x, y, uint(10 * y + x));
    // Without this line the pixel would hold 70 and have a temperature. The spot on 0,7 in
    // measuredFigures() and the dashes that follow from it depend on this one gap, so a new
    // measurement on the ramp has to mind it.
    image.setPixel(0, 7, 200);
    return image;
}

// Turns grey levels into readings equal to the level, so that a test can work out an expected
// figure from coordinates alone: pixel 3,2 has grey 23 and reads "23,0 °C".
TableTexts RampTable()
{
    TableTexts texts = DefaultTableTexts();
    // Levels 80 and up keep the default text. That is what leaves grey 200 without a temperature,
    // so the loop must not run past the ramp's highest level, 79.
    for (int grey = 0; grey < 80; ++grey)
        texts[size_t(grey)] = QStringLiteral("%1,0 °C").arg(grey);
    return texts;
}

// Wraps the parser for lists written out in a test. A refused text becomes a default Measurement
// instead of an error, so pass texts that are known to parse; a slip would show up later, as a
// wrong name in the caller's comparison.
Measurement Parsed(MeasurementKind kind, const QString &text)
{
    const std::optional<Measurement> m = ParseMeasurementOption(kind, text);
    return m ? *m : Measurement{};
}

// Gives a measurement one comparable line of kind, name and place, such as "spot Lager 40, 20, r
// 3". A nameless one gets "-", so that a lost name and an empty one do not look like a shifted
// place.
QString Describe(const Measurement &m)
{
    return QStringLiteral("%1 %2 %3").arg(NamesOf(m.kind).word, m.name.isEmpty() ? QStringLiteral("-") : m.name,
                                          PlaceText(m));
}

// Joins without a final line break. An empty list gives an empty string, which is what the row
// "empty" of measurementFile_data() expects.
QString Describe(const QList<Measurement> &measurements)
{
    QStringList lines;
    for (const Measurement &m : measurements)
        lines << Describe(m);
    return lines.join(u'\n');
}

// The fixtures of the report's runs: grey 5 is 15,0 °C, 10 is 20,0 °C,
// 20 is 30,0 °C, 30 is 40,0 °C; 200 has no temperature.
TableTexts FixtureTable()
{
    // The other levels keep their default text. The report tests count on grey 200 being one of
    // those: it is the gap in BandedPicture() and the whole of the picture that failures() writes
    // to have no temperature.
    TableTexts texts = DefaultTableTexts();
    texts[5] = QStringLiteral("15,0 °C");
    texts[10] = QStringLiteral("20,0 °C");
    texts[20] = QStringLiteral("30,0 °C");
    texts[30] = QStringLiteral("40,0 °C");
    return texts;
}

// 40 x 30 pixels at 20 °C, the hottest (30 °C) at 30,5, the coldest (15 °C) at 35,25.
QImage FlatPicture(int background = 10, int hottest = 20, int coldest = 5)
{
    // The arguments are grey levels of FixtureTable(), not temperatures. Passing the background's
    // level as the coldest, as in FlatPicture(10, 30, 10), removes the cold pixel, and the picture
    // then runs from 20 to 40 °C. The fill has to come first, since it would wipe out the two
    // single pixels.
    QImage image = GreyPicture(40, 30);
    image.fill(uint(background));
    image.setPixel(30, 5, uint(hottest));
    image.setPixel(35, 25, uint(coldest));
    return image;
}

// 40 x 30 pixels whose temperatures vary: 15 to 40 °C in bands, a column
// without temperature.
QImage BandedPicture()
{
    QImage image = GreyPicture(40, 30);
    const int greys[4] = {5, 10, 20, 30};
    // The band index is (x / 7 + y / 5) % 4. At 0,0 it is 0, grey 5, hence 15 °C; at 21,0 it is 3,
    // grey 30, hence 40 °C, and no pixel before it in reading order is as hot. textAndFonts()
    // expects just these two places on the page, so changing the bands changes its texts.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, uint(greys[(x / 7 + y / 5) % 4]));
    // Set after the bands, which would otherwise overwrite it. The column takes 30 of the 1200
    // pixels out of the figures, so the picture and the regions that cross column 12 have fewer
    // pixels with a temperature than pixels, and the report has to print both counts.
    for (int y = 0; y < 30; ++y)
        image.setPixel(12, y, 200);
    return image;
}

// Nine measurements chosen for their different outcomes on a 40 x 30 picture. Ecke and Rand reach
// over its edge, Weg lies wholly outside, and D2 has no value because Weg has none. Feld crosses
// the column without temperature, so 190 of its 200 pixels count. D1 is Feld's highest, 40 °C,
// less the 15 °C of S1: 25 K. numbersAgreeWithStats() relies on the count and on these names.
const QString kSeries = QStringLiteral("spot S1 10,15\n"
                                       "spot Rund 20,10,3\n"
                                       "spot Ecke 0,0,2\n"
                                       "box Feld 5,5,20,10\n"
                                       "box Rand 30,20,20,20\n"
                                       "line L1 0,29,39,0\n"
                                       "line Weg 50,50,60,60\n"
                                       "delta D1 Feld-S1\n"
                                       "delta D2 Weg-S1\n");

// "20,5 °C" and "4,5 K" as numbers; NaN for "–".
double GermanNumber(const QString &text)
{
    // Works on a copy, because remove() and replace() change the string in place. The unit goes
    // only together with the space before it; "20,5°C" would keep its unit, fail to convert and
    // come back as NaN, which is why cellsReadWhole() puts the space back first.
    bool ok = false;
    const double value = QString(text).remove(QStringLiteral(" °C")).remove(QStringLiteral(" K")).replace(u',', u'.').toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

// A number as the report writes it: "0,95".
QString GermanText(double value)
{
    // QString::number() drops trailing zeros, so 0.9 becomes "0,9" and not "0,90". The emissivity
    // expected in camerasWithOwnTables() is built this way.
    return QString::number(value).replace(u'.', u',');
}

// The line of the report's text that a table row starting with `name` makes.
QString RowOf(const QString &text, const QString &name)
{
    // The names of the marks on the picture may share a line of the text;
    // the table's row carries figures.
    static const QRegularExpression digit(QStringLiteral("\\d"));
    // The space required after the name keeps a short name from matching the start of a longer
    // one: "1" does not find a row that begins with "10". The first fitting line wins, and an
    // empty string tells the caller that there was none.
    for (const QString &line : text.split(u'\n'))
        if (line.trimmed().startsWith(name + u' ') && line.contains(digit))
            return line.trimmed();
    return QString();
}

// Whether a colour is the picture's ground, the palette's coldest blue.
bool IsGround(QRgb colour)
{
    // Bounds instead of one exact colour leave room for small differences in rendering. It suits
    // pages made with the rainbow palette and a scale from 20 °C, where the background of
    // FlatPicture() lies exactly at the foot of the scale.
    return qBlue(colour) > 235 && qRed(colour) < 20 && qGreen(colour) < 20;
}

// How many pixels of a rendered page's picture, left of its colour bar,
// have the top colour of the iron scale.
int TopColoured(const QImage &page)
{
    // The colour is the palette's at position 1.0, so a hit means that a pixel sits at the very
    // top of the scale used for that page, whatever temperature this top stands for.
    const QRgb top = PaletteColour(Palette::Iron, 1.0);
    int count = 0;
    // The limits keep to the part of the page where the picture lies. Reaching further right would
    // count the colour bar, whose upper end has this colour on every page, and
    // camerasWithOwnTables() could then no longer expect zero for a cool picture.
    for (int y = page.height() / 6; y < page.height() * 3 / 4; ++y)
        for (int x = 0; x < page.width() * 7 / 10; ++x)
            count += IsNear(page.pixel(x, y), top, 10);
    return count;
}

// Where the picture lies on a rendered page: the rectangle of its ground
// colour, which nothing else on the page has but the foot of the colour bar
// to its right. The picture's frame may cover its outermost rows.
QRect GroundOf(const QImage &page)
{
    // Leftmost column and topmost row are found independently of each other. The foot of the
    // colour bar has the same colour but lies to the right and far down, so it moves neither of
    // the two minima.
    int left = page.width(), top = page.height();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (IsGround(page.pixel(x, y))) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    // The far edges are found by walking from near the corner, along the row four pixels below the
    // top and the column four pixels right of the left edge. That keeps off the frame and stays
    // close to the picture's border, where the fixtures have no marks. The white gap before the
    // colour bar ends the walk to the right, so the bar is not taken in.
    int right = left + 3, bottom = top + 3;
    while (right + 1 < page.width() && IsGround(page.pixel(right + 1, top + 4)))
        ++right;
    while (bottom + 1 < page.height() && IsGround(page.pixel(left + 4, bottom + 1)))
        ++bottom;
    // A QRect made from two points includes both corners. With left 100 and right 500 the width is
    // 402, one more than the 401 columns walked, which allows for an edge pixel under the frame.
    return QRect(QPoint(left, top), QPoint(right + 1, bottom + 1));
}

} // namespace

// Runs the measuring code directly for parsing, figures and page flow, and the command line tool
// for whole reports, whose PDF is then read back as text, words, fonts or rendered pages. The
// slots share one temporary folder, filled by initTestCase(); what a test needs beyond that it
// writes itself, under names of its own, since files of earlier tests are still there. A slot with
// a partner ending in _data runs once for each row of it.
class TestReport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // For the test's own access to the shared folder. The tool gets bare names instead, since it
    // runs inside that folder, and so its messages can be compared without a path that changes
    // with each run.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    ToolRun tool(const QStringList &arguments) const { return RunTool(arguments, m_dir.path()); }
    ToolRun report(const QString &out, const QStringList &images, const QStringList &more = {}) const
    {
        // Fixes the table and the output and appends the caller's options last. --force is not
        // among the fixed arguments, so each caller names an output file that no other test
        // writes; the runs that write over an existing file go through tool() or RunTool() and
        // pass it themselves.
        return tool(QStringList{QStringLiteral("report")} + images
                    + QStringList{QStringLiteral("--mask"), QStringLiteral("fixture.tm"), QStringLiteral("-o"), out} + more);
    }

private slots:
    // Qt Test calls this once before the other slots, and if a check fails here it skips them, so
    // a missing tool is reported once instead of in each test.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::exists(ToolProgram()));
        // The table deliberately has a name that matches no picture. The row "a picture without
        // its own table" in failures_data() needs flat.bmp to have no flat.tm beside it, so do not
        // save one under that name in this folder.
        SaveMaskFile(path(QStringLiteral("fixture.tm")), FixtureTable());
        QVERIFY(WriteBmp(path(QStringLiteral("flat.bmp")), FlatPicture()));
        QVERIFY(WriteBmp(path(QStringLiteral("banded.bmp")), BandedPicture()));
        WriteBytes(path(QStringLiteral("serie.txt")), kSeries.toUtf8());
        // 700 x 500 pixels, 350000 of them, the ramp's temperatures.
        QImage wide = GreyPicture(700, 500);
        // Modulo 80 keeps the levels within RampTable(), so each pixel has a temperature. x / 9
        // goes up to 77 and y / 7 up to 71; the highest level, 79, first appears at 693,14, from
        // 77 + 2.
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 700; ++x)
                wide.setPixel(x, y, uint((x / 9 + y / 7) % 80));
        QVERIFY(WriteBmp(path(QStringLiteral("weit.bmp")), wide));
        SaveMaskFile(path(QStringLiteral("rampe.tm")), RampTable());
    }

    void measurementOption_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parsed");   // empty: refused
        // The kind goes through the column as an int and is cast back in measurementOption(), so
        // MeasurementKind needs no registration as a meta type.
        const int spot = int(MeasurementKind::Spot), box = int(MeasurementKind::Box),
                  line = int(MeasurementKind::Line), delta = int(MeasurementKind::Delta);
        QTest::newRow("spot, a pixel") << spot << "40,20" << "spot - 40, 20";
        QTest::newRow("spot, a disc, named") << spot << "Lager=40,20,3" << "spot Lager 40, 20, r 3";
        QTest::newRow("spot, spaces, umlaut") << spot << "Gehäuse_2 = 40, 20" << "spot Gehäuse_2 40, 20";
        // A place outside the picture is no error of the option: the parser does not know the
        // picture. It is TakeMeasurements() that later reports such a place as clipped or outside,
        // see coverage_data().
        QTest::newRow("spot, outside the picture") << spot << "-5,-1000000000" << "spot - -5, -1000000000";
        QTest::newRow("spot, negative radius") << spot << "40,20,-1" << "";
        // One more than 1000000000, which the row above accepts as a magnitude. Within this limit
        // the sum of two numbers, at most 2000000000, still fits a 32-bit int with its maximum of
        // 2147483647.
        QTest::newRow("spot, beyond the limit") << spot << "1000000001,0" << "";
        QTest::newRow("spot, a fraction") << spot << "40.5,20" << "";
        QTest::newRow("spot, four numbers") << spot << "1,2,3,4" << "";
        QTest::newRow("box") << box << "Motor=10,10,50,30" << "box Motor 10, 10, 50 × 30";
        QTest::newRow("box, no width") << box << "10,10,0,30" << "";
        QTest::newRow("box, three numbers") << box << "10,10,30" << "";
        QTest::newRow("line") << line << "0,60,159,60" << "line - 0, 60 → 159, 60";
        // Equal ends make a line of one pixel, which coverage_data() counts as such. A box without
        // width contains no pixel and is refused.
        QTest::newRow("line, a point") << line << "L=3,3,3,3" << "line L 3, 3 → 3, 3";
        QTest::newRow("delta") << delta << "DT=Motor-S1" << "delta DT Motor − S1";
        // The hyphen typed between the names is shown as a minus sign, so the expected text does
        // not contain the character that was entered.
        QTest::newRow("delta, unnamed") << delta << "B1 - S1" << "delta - B1 − S1";
        QTest::newRow("delta, one name") << delta << "Motor" << "";
        // The hyphen separates the two names and cannot be part of one, so three pieces have no
        // valid reading.
        QTest::newRow("delta, three names") << delta << "A-B-C" << "";
        QTest::newRow("name with a comma") << spot << "a,b=1,2" << "";
        // An equals sign announces a name. With nothing before it the text is refused and not
        // treated as an unnamed spot, which is written without the sign.
        QTest::newRow("empty name") << spot << "=1,2" << "";
    }
    void measurementOption()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, parsed);
        // An accepted measurement is described by at least its kind, so the empty string stands
        // for a refusal without ambiguity. QCOMPARE treats the null QString made here as equal to
        // the empty text of the row.
        const std::optional<Measurement> m = ParseMeasurementOption(MeasurementKind(kind), text);
        QCOMPARE(m ? Describe(*m) : QString(), parsed);
    }

    void measurementFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parsed");   // the completed list, or the failure
        // The words in the order in which the message about an unknown word lists them. A word
        // added to the measurement file has to be added here too, at the same place, or the two
        // rows with unknown words fail.
        const QString fileWords = QStringLiteral("spot, box, line, delta, isotherm, picture, comment, finding, recommendation, "
                                                 "reference, class oder limit");
        // Also covers indentation, a comment after the numbers and a line ending in \r\n. The
        // unnamed spot becomes S2, because the named S1 is the first spot, and the unnamed line
        // becomes L1.
        QTest::newRow("each kind, comments, blank lines")
            << "# Motor series\n\nspot S1 40,20\nbox Motor 10,10,50,30   # the housing\r\nline 0,60,159,60\n"
               "  spot 5,5,2\ndelta D1 Motor-S1\n"
            << "spot S1 40, 20\nbox Motor 10, 10, 50 × 30\nline L1 0, 60 → 159, 60\nspot S2 5, 5, r 2\n"
               "delta D1 Motor − S1";
        // A file with nothing but comments is valid and gives an empty list. It is then written
        // back as an empty text, which has to read as empty again.
        QTest::newRow("empty") << "# nothing yet\n" << "";
        QTest::newRow("unknown kind") << "spot 1,1\nellipse E 1,1,2,2\n"
                                      << "Zeile 2: \"ellipse\" ist kein Wort der Messdatei (" + fileWords + ")";
        QTest::newRow("malformed numbers") << "box B 1,1,2\n"
                                           << "Zeile 1: box braucht [NAME] X,Y,W,H, nicht \"B 1,1,2\"";
        QTest::newRow("words past the numbers") << "\n\nspot S1 1,1 extra\n"
                                                << "Zeile 3: spot braucht [NAME] X,Y[,R], nicht \"S1 1,1 extra\"";
        QTest::newRow("no numbers") << "line L1\n" << "Zeile 1: line braucht [NAME] X1,Y1,X2,Y2, nicht \"L1\"";
        // A refused line is shown cut short, and what would act on a terminal
        // is shown as an escape.
        QTest::newRow("a very long line") << "spot S1 " + QString(10'000'000, u'9') + "\n"
                                          << "Zeile 1: spot braucht [NAME] X,Y[,R], nicht \"S1 " + QString(77, u'9') + "…\"";
        QTest::newRow("terminal codes") << "\x1b[2Jbox 1,1\n"
                                        << "Zeile 1: \"\\e[2Jbox\" ist kein Wort der Messdatei (" + fileWords + ")";
        QTest::newRow("control characters in the numbers")
            << "line L1 0,0,\x07\x7f\u202e1,1\n"
            << "Zeile 1: line braucht [NAME] X1,Y1,X2,Y2, nicht \"L1 0,0,\\x07\\x7f\\u{202e}1,1\"";
        // Names are unique across the kinds and not only within one, since a delta refers to its
        // two sides by name alone.
        QTest::newRow("a name twice") << "spot A 1,1\nbox A 0,0,2,2\n" << "Der Name A ist mehrfach vergeben";
        // The second spot gets the number of its place among the spots, 2. If that name is taken
        // already the file is refused; the spot is not moved on to S3.
        QTest::newRow("a default name taken") << "spot S2 1,1\nspot 2,2\n" << "Der Name S2 ist mehrfach vergeben";
        // The unnamed delta appears in the message under its default name D1, so the reader can
        // find it by counting the deltas in the file.
        QTest::newRow("delta of an unknown name")
            << "spot 1,1\ndelta S1-Motor\n"
            << "Die Differenz D1 nennt Motor, aber keinen Punkt, kein Rechteck und keine Linie dieses Namens";
        // A delta is taken between measured places only. D1 does exist here, as the default name
        // of the third line, and is still turned down with the message for a name that nobody has.
        QTest::newRow("delta of a delta")
            << "spot 1,1\nspot 2,2\ndelta S1-S2\ndelta D2 D1-S1\n"
            << "Die Differenz D2 nennt D1, aber keinen Punkt, kein Rechteck und keine Linie dieses Namens";
    }
    void measurementFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, parsed);
        QString result;
        bool read = false;
        try {
            // Both calls stand inside the try, since the rows expect faulty lines as well as
            // clashes between names to arrive as a message that can be compared.
            result = Describe(CompleteMeasurements(ParseMeasurementFile(text).common));
            read = true;
        } catch (const Failure &failure) {
            result = failure.message();
        }
        QCOMPARE(result, parsed);
        // The text in result cannot tell a list from a failure, so the flag does. Reading a
        // refused file once more below, outside the try, would let the exception escape from the
        // test.
        if (!read)
            return;
        // Written back in its own words, the file reads the same, and so
        // does each measurement as an option's value.
        QStringList lines;
        // Walks the list as parsed, before CompleteMeasurements() hands out names, so unnamed
        // measurements are written back without a name too. Completing them only at the end, from
        // the rewritten file, has to lead to the same defaults again.
        for (const Measurement &m : ParseMeasurementFile(text).common) {
            lines << MeasurementFileLine(m);
            const std::optional<Measurement> option = ParseMeasurementOption(m.kind, MeasurementOptionText(m));
            QVERIFY(option);
            QCOMPARE(Describe(*option), Describe(m));
        }
        QCOMPARE(Describe(CompleteMeasurements(ParseMeasurementFile(lines.join(u'\n')).common)), parsed);
    }

    // Default names count each kind on its own, named ones included.
    void defaultNames()
    {
        // Heiß takes up the number 1 among the spots, so the next spot is S2, while box, line and
        // delta each start at 1. The delta refers to S2, a name that only exists once defaults
        // have been given, so these have to be settled before a delta's names are looked up.
        const QList<Measurement> completed = CompleteMeasurements(
            {Parsed(MeasurementKind::Spot, QStringLiteral("Heiß=1,1")), Parsed(MeasurementKind::Box, QStringLiteral("0,0,1,1")),
             Parsed(MeasurementKind::Spot, QStringLiteral("2,2")), Parsed(MeasurementKind::Line, QStringLiteral("0,0,1,1")),
             Parsed(MeasurementKind::Delta, QStringLiteral("Heiß-S2"))});
        QStringList names;
        for (const Measurement &m : completed)
            names << m.name;
        QCOMPARE(names, (QStringList{"Heiß", "B1", "S2", "L1", "D1"}));
    }

    void coverage_data()
    {
        QTest::addColumn<QString>("measurement");   // as in a measurement file
        QTest::addColumn<Coverage>("coverage");
        QTest::addColumn<qint64>("pixels");
        // Pixels whose centre is at most 2 away: five in the middle row, three in each of the rows
        // next to it and one in each of the outer ones, 5 + 6 + 2 = 13.
        QTest::newRow("spot inside") << "spot 5,4,2" << Coverage::Inside << qint64(13);
        QTest::newRow("spot touching the edges") << "spot 2,2,2" << Coverage::Inside << qint64(13);
        // A disc of radius 1 has five pixels; 0,0 with its right and lower neighbours remain.
        QTest::newRow("spot in a corner") << "spot 0,0,1" << Coverage::Clipped << qint64(3);
        // The centre itself is outside, as the last column is 9, but the disc still reaches pixel
        // 9,4. One column further, in the next row, it reaches nothing.
        QTest::newRow("spot past the right edge") << "spot 10,4,1" << Coverage::Clipped << qint64(1);
        QTest::newRow("spot outside") << "spot 11,4,1" << Coverage::Outside << qint64(0);
        // The disc's nearest column is 1000000000 - 999999989 = 11, two past the last one. Squares
        // of such numbers are about 10^18 and need 64 bits.
        QTest::newRow("spot far outside, huge radius")
            << "spot 1000000000,0,999999989" << Coverage::Outside << qint64(0);
        QTest::newRow("spot covering everything") << "spot 5,4,1000" << Coverage::Clipped << qint64(80);
        QTest::newRow("box inside") << "box 1,1,3,2" << Coverage::Inside << qint64(6);
        QTest::newRow("box, the whole picture") << "box 0,0,10,8" << Coverage::Inside << qint64(80);
        // The box covers columns -2 to 1 and rows -2 to 0, which leaves the pixels 0,0 and 1,0.
        QTest::newRow("box over the top left corner") << "box -2,-2,4,3" << Coverage::Clipped << qint64(2);
        // Columns 8 and 9 and rows 6 and 7 remain, four pixels. The area of the unclipped box
        // would be 10^18, far more than 32 bits can count.
        QTest::newRow("box beyond the int range")
            << "box 8,6,1000000000,1000000000" << Coverage::Clipped << qint64(4);
        QTest::newRow("box outside") << "box 10,0,5,5" << Coverage::Outside << qint64(0);
        // A line has one pixel for each step along its longer direction, both ends included: 9
        // steps across against 7 down, so 10 pixels.
        QTest::newRow("line inside") << "line 0,0,9,7" << Coverage::Inside << qint64(10);
        QTest::newRow("line leaving the picture") << "line 5,2,20,2" << Coverage::Clipped << qint64(5);
        // The whole line has 2000000001 pixels, of which the columns 0 to 9 of row 3 lie in the
        // picture.
        QTest::newRow("line crossing from far away")
            << "line -1000000000,3,1000000000,3" << Coverage::Clipped << qint64(10);
        QTest::newRow("steep line crossing") << "line 4,-100,4,100" << Coverage::Clipped << qint64(8);
        // The rectangle around this line touches the picture's corner pixel 0,0, but the line
        // itself passes it by: where x is 0, y is already -5. Comparing rectangles alone would
        // give the wrong answer here.
        QTest::newRow("line passing by") << "line -5,0,0,-5" << Coverage::Outside << qint64(0);
        QTest::newRow("line of one pixel") << "line 3,3,3,3" << Coverage::Inside << qint64(1);
    }
    void coverage()
    {
        QFETCH(QString, measurement);
        QFETCH(Coverage, coverage);
        QFETCH(qint64, pixels);
        const QImage picture = RampPicture();
        const TemperatureScale scale(RampTable());
        const QList<MeasurementResult> found =
            TakeMeasurements(GreyKeys(picture), CompleteMeasurements(ParseMeasurementFile(measurement).common), scale);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].coverage, coverage);
        QCOMPARE(found[0].statistics.pixels, pixels);
        // Strictly, a value needs a pixel with a temperature. The two agree in these rows because
        // none of them measures only pixel 0,7, the one without; a row that did would need another
        // check.
        QCOMPARE(found[0].value.has_value(), pixels > 0);
    }

    // The figures of each kind on a picture whose temperature is 10 y + x.
    void measuredFigures()
    {
        const QImage picture = RampPicture();
        const TemperatureScale scale(RampTable());
        // The results come back in the order of this list, and the indices below count it: 0 is
        // S1, 1 is S2, 2 is B1, 3 is L1, 4 is S3 on the pixel without temperature, 5 is D1, 6 is
        // the delta named D and 7 is B2. Insert new lines at the end, or the checks below read the
        // wrong result.
        const QList<Measurement> measurements = CompleteMeasurements(ParseMeasurementFile(QStringLiteral(
            "spot 3,2\nspot 3,2,1\nbox 1,1,3,2\nline 0,0,4,2\nspot 0,7\ndelta B1-S1\ndelta D S3-S1\nbox 5,5,30,30\n")).common);
        const QList<MeasurementResult> found = TakeMeasurements(GreyKeys(picture), measurements, scale);

        QCOMPARE(*found[0].value, 23.0);
        // The disc of radius 1: 13, 22, 23, 24, 33.
        QCOMPARE(found[1].statistics.pixels, 5);
        // (13 + 22 + 23 + 24 + 33) / 5 = 23, which is also the temperature of the centre pixel.
        QCOMPARE(*found[1].value, 23.0);
        QCOMPARE(found[1].statistics.lowest, 13.0);
        QCOMPARE(found[1].statistics.hottest, QPoint(3, 3));
        // A box's value is its highest; where its hottest and coldest lie.
        QCOMPARE(*found[2].value, 23.0);
        // The box holds 11, 12, 13 and 21, 22, 23: lowest 11, highest 23, mean 102 / 6 = 17.
        QCOMPARE(found[2].statistics.lowest, 11.0);
        QCOMPARE(found[2].statistics.mean, 17.0);
        QCOMPARE(found[2].statistics.hottest, QPoint(3, 2));
        QCOMPARE(found[2].statistics.coldest, QPoint(1, 1));
        // The line's pixels in order from its first end, a half step
        // rounded away from it.
        const std::vector<ProfileSample> &profile = found[3].profile;
        QList<QPoint> pixels;
        QList<double> distances, temperatures;
        for (const ProfileSample &sample : profile) {
            pixels << sample.pixel;
            distances << sample.distance;
            temperatures << sample.temperature;
        }
        // The line falls by half a row for each column, so its exact heights are 0, 0.5, 1, 1.5
        // and 2, and the rows become 0, 1, 1, 2 and 2.
        QCOMPARE(pixels, (QList<QPoint>{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
        // Distances are straight ones from the first pixel to the sample's pixel, not a count of
        // steps: pixel 3,2 lies at the root of 9 + 4.
        QCOMPARE(distances, (QList<double>{0, std::sqrt(2.0), std::sqrt(5.0), std::sqrt(13.0), std::sqrt(20.0)}));
        QCOMPARE(temperatures, (QList<double>{0, 11, 12, 23, 24}));
        QCOMPARE(*found[3].value, 24.0);
        // A spot on a pixel without a temperature has no value.
        QCOMPARE(found[4].statistics.pixels, 1);
        // The pixel is counted as measured although it has no temperature, which is why a result
        // carries two counts.
        QCOMPARE(found[4].statistics.withTemperature, 0);
        QVERIFY(!found[4].value);
        // The box's value is its highest, 23, and spot S1 reads 23 as well. The difference is a
        // real zero, unlike the missing value of the next delta.
        QCOMPARE(*found[5].value, 0.0);
        QVERIFY(!found[6].value);   // from a spot without a value
        // Clipped to the 5 x 3 pixels inside, pixel 0,7 among none of them.
        QCOMPARE(found[7].coverage, Coverage::Clipped);
        QCOMPARE(found[7].statistics.withTemperature, 15);
        // Pixel 9,7 is the lower right corner of the picture: 10 * 7 + 9.
        QCOMPARE(*found[7].value, 79.0);
    }

    // Of two grey levels with the same temperature, the hottest pixel of a
    // line is the one it reaches first, of a box the first in reading order.
    void hottestAlongTheLine()
    {
        // The four pixels read 20, 1, 1 and 20. "20" and "20,0" are different texts at different
        // grey levels but the same number, so the tie has to be settled by position and not by the
        // grey level. The coldest has a tie as well, between columns 1 and 2, and the line drawn
        // from right to left meets column 2 first.
        QImage picture = GreyPicture(4, 1);
        picture.setPixel(0, 0, 5);
        picture.setPixel(3, 0, 6);
        TableTexts texts = DefaultTableTexts();
        texts[0] = QStringLiteral("1");
        texts[5] = QStringLiteral("20");
        texts[6] = QStringLiteral("20,0");
        const QList<MeasurementResult> found =
            TakeMeasurements(GreyKeys(picture), CompleteMeasurements(ParseMeasurementFile(QStringLiteral(
                                                    "line 3,0,0,0\nbox 0,0,4,1\nline 0,0,3,0\n")).common),
                             TemperatureScale(texts));
        QCOMPARE(found[0].statistics.hottest, QPoint(3, 0));
        QCOMPARE(found[0].statistics.coldest, QPoint(2, 0));
        QCOMPARE(found[1].statistics.hottest, QPoint(0, 0));
        QCOMPARE(found[2].statistics.hottest, QPoint(0, 0));
        QCOMPARE(found[2].statistics.coldest, QPoint(1, 0));
    }

    void flow_data()
    {
        // Blocks as "HEAD" or "HEAD+ROWSxROW", 10 apart, on pages 100 high;
        // what lands where as "page:block:first-end" (rows) or "page:block".
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QStringList>("placed");
        // The first block ends at 30, the gap takes it to 40, and head and rows need 50 more, so
        // the second block ends at 90 of 100.
        QTest::newRow("all on one page") << QStringList{"30", "20+3x10"} << QStringList{"0:0", "0:1:0-3"};
        // The second block would end at 50 + 10 + 50 = 110. A block without rows cannot be
        // divided, so it moves on whole.
        QTest::newRow("a block that does not fit goes on") << QStringList{"50", "50"} << QStringList{"0:0", "1:1"};
        // Head and gap of the first block take 40 and the second head 10, so five rows end at
        // exactly 100: a row that just fits stays. The other three follow on the next page, below
        // a repeated head.
        QTest::newRow("rows continue, the head again")
            << QStringList{"30", "10+8x10"} << QStringList{"0:0", "0:1:0-5", "1:1:5-8"};
        // From 90 on there is room for the head alone. The block moves as a whole, so that no head
        // stands at the foot of a page without a row.
        QTest::newRow("not one row fits") << QStringList{"80", "10+3x10"} << QStringList{"0:0", "1:1:0-3"};
        // Below a head of 10 there is room for nine rows on each page, so 25 rows split into 9, 9
        // and 7.
        QTest::newRow("rows over several pages")
            << QStringList{"10+25x10"} << QStringList{"0:0:0-9", "1:0:9-18", "2:0:18-25"};
        // A block of 150 fits on no page. It still gets placed, once, and the block after it
        // starts a new page rather than following on.
        QTest::newRow("taller than a page, on a page of its own")
            << QStringList{"10", "150", "10"} << QStringList{"0:0", "1:1", "2:2"};
        // Each page takes at least one row even if that row is too tall, otherwise the flow would
        // never get to the end of such a block.
        QTest::newRow("a row taller than the page") << QStringList{"0+2x150"} << QStringList{"0:0:0-1", "1:0:1-2"};
        // Rows of their own heights (a wrapped cell makes one taller).
        QTest::newRow("rows of their own heights")
            << QStringList{"10+20,30,35,10,10"} << QStringList{"0:0:0-3", "1:0:3-5"};
        // The second block starts at 50, and its head and first row end at 70. The row of 45 would
        // reach 115, so it moves on with the row after it, although that short one would have
        // fitted on the first page: the order of the rows is kept.
        QTest::newRow("a tall row goes on") << QStringList{"40", "10+10,45,10"} << QStringList{"0:0", "0:1:0-1", "1:1:1-3"};
    }
    void flow()
    {
        QFETCH(QStringList, blocks);
        QFETCH(QStringList, placed);
        QList<ReportBlock> list;
        for (const QString &text : blocks) {
            ReportBlock block;
            // The part before the plus is the head and the part after it the rows. "30" has no
            // plus, so rows stays empty, neither branch below applies and the block is one without
            // rows.
            const QString head = text.section(u'+', 0, 0);
            const QString rows = text.section(u'+', 1, 1);
            block.headHeight = head.toDouble();
            // A comma marks a list of single heights, whose length is the number of rows.
            // Otherwise "8x10" reads as eight rows of height 10.
            if (rows.contains(u',')) {
                for (const QString &height : rows.split(u','))
                    block.rowHeights << height.toDouble();
                block.rows = int(block.rowHeights.size());
            } else if (!rows.isEmpty()) {
                block.rows = rows.section(u'x', 0, 0).toInt();
                block.rowHeight = rows.section(u'x', 1, 1).toDouble();
            }
            block.spaceAfter = 10;
            list << block;
        }
        QStringList landed;
        for (const PlacedBlock &place : FlowBlocks(list, QRectF(0, 0, 50, 100))) {
            // A block with rows is reported with its range, in which the end is excluded:
            // "0:1:0-5" and "1:1:5-8" together are the rows 0 to 7, none lost and none twice.
            landed << (list[place.block].rows > 0
                           ? QStringLiteral("%1:%2:%3-%4").arg(place.page).arg(place.block).arg(place.first).arg(place.end)
                           : QStringLiteral("%1:%2").arg(place.page).arg(place.block));
            // Where a block landed is not enough: the rectangle it gets has to be as high as the
            // head and the rows placed in it, or what is drawn there would not match the space
            // kept for it.
            QCOMPARE(place.area.height(), list[place.block].height(place.first, place.end));
        }
        QCOMPARE(landed, placed);
    }

    // The numbers of every measurement on the report's page agree with
    // those of stats on the same input, to the table's decimals.
    void numbersAgreeWithStats()
    {
        // The JSON of stats serves as the reference. It gets the same picture, table and
        // measurement file as the report, so a difference can only come from how the two compute
        // or print the figures.
        const ToolRun stats = tool({QStringLiteral("stats"), QStringLiteral("banded.bmp"), QStringLiteral("--mask"),
                                    QStringLiteral("fixture.tm"), QStringLiteral("--measure"), QStringLiteral("serie.txt"),
                                    QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(stats.exitCode, 0);
        const ToolRun run = report(QStringLiteral("zahlen.pdf"), {QStringLiteral("banded.bmp")},
                                   {QStringLiteral("--measure"), QStringLiteral("serie.txt")});
        // Standard error is compared before the exit code, so that a failed run shows the tool's
        // own message in the test log and not just a number.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QString text = PdfText(path(QStringLiteral("zahlen.pdf")));

        const QJsonArray rows = QJsonDocument::fromJson(stats.out.toUtf8()).array();
        // The nine lines of kSeries and, ahead of them, the row for the whole picture.
        QCOMPARE(rows.size(), 10);
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            // stats leaves the name of the whole picture's row null; the report calls that row
            // Gesamtbild.
            const QString name = row[QStringLiteral("measurement")].isNull() ? QStringLiteral("Gesamtbild")
                                                                            : row[QStringLiteral("measurement")].toString();
            const QString line = RowOf(text, name);
            QVERIFY2(!line.isEmpty(), qPrintable(name));
            // The figures stand right of the place, in the order of the table.
            const QRegularExpression figure(QStringLiteral("(-?\\d+,\\d (°C|K))|–"));
            // The places in the line are not picked up as figures: their commas are followed by a
            // space, and the sign between the names of a delta is a minus sign and not the dash
            // that stands for a missing value.
            QStringList figures;
            for (auto it = figure.globalMatch(line); it.hasNext();)
                figures << it.next().captured(0);
            const QStringList keys{QStringLiteral("value"), QStringLiteral("lowest"), QStringLiteral("highest"),
                                   QStringLiteral("mean"), QStringLiteral("standard_deviation")};
            const bool delta = row[QStringLiteral("kind")].toString() == u"delta";
            // A delta has no pixels: its last dash stands for them.
            QCOMPARE(figures.size(), keys.size() + (delta ? 1 : 0));
            for (qsizetype k = 0; k < keys.size(); ++k) {
                const QJsonValue expected = row[keys[k]];
                const double shown = GermanNumber(figures[k]);
                // A delta has nothing but its value, so its remaining columns have to show dashes.
                if (expected.isNull() || (delta && k > 0)) {
                    QVERIFY2(std::isnan(shown), qPrintable(name + u' ' + keys[k] + u' ' + figures[k]));
                    continue;
                }
                // The report prints one decimal, so a figure may be off by half of that, 0.05:
                // 22.46 appears as 22,5. The tiny addition absorbs binary rounding when the
                // difference is exactly half a step.
                QVERIFY2(std::abs(shown - expected.toDouble()) <= 0.05 + 1e-9,
                         qPrintable(QStringLiteral("%1 %2: %3 against %4").arg(name, keys[k], figures[k]).arg(expected.toDouble())));
                // Index 4 is the standard deviation. Like a delta it is a difference of
                // temperatures and carries K; the others are readings in °C.
                QVERIFY2(figures[k].endsWith(delta || k == 4 ? QStringLiteral(" K") : QStringLiteral(" °C")),
                         qPrintable(figures[k]));
            }
            if (!delta) {
                const int pixels = row[QStringLiteral("pixels")].toInt();
                const int withTemperature = row[QStringLiteral("pixels_with_temperature")].toInt();
                // A region with gaps shows both counts, so Feld has "190 / 200". The space put in
                // front of the count when searching keeps 90 from being found at the end of 190.
                const QString count = withTemperature == pixels ? QString::number(pixels)
                                                                : QStringLiteral("%1 / %2").arg(withTemperature).arg(pixels);
                QVERIFY2(line.contains(QStringLiteral(" %1").arg(count)), qPrintable(line));
            }
        }
        // The last cell names what limits the result: cut off at the edge, wholly outside, or a
        // delta for which one side has no value.
        QVERIFY(RowOf(text, QStringLiteral("Ecke")).endsWith(QStringLiteral("beschnitten")));
        QVERIFY(RowOf(text, QStringLiteral("Weg")).endsWith(QStringLiteral("außerhalb")));
        QVERIFY(RowOf(text, QStringLiteral("D2")).endsWith(QStringLiteral("ohne Wert")));
    }

    // Every cell is read back whole, in the order of the table, and its
    // figures are those of stats: long names and places, places far off
    // the picture, six-digit pixel counts.
    void cellsReadWhole_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("places");   // "name: place"
        QTest::newRow("long box") << QStringList{"--box", "Lagerschale_links_oben_Nordseite=20,130,280,100"}
                                  << QStringList{"Lagerschale_links_oben_Nordseite: 20, 130, 280 × 100"};
        QTest::newRow("long line") << QStringList{"--line", "Zuleitung_bis_Klemmkasten=160,60,460,230"}
                                   << QStringList{"Zuleitung_bis_Klemmkasten: 160, 60 → 460, 230"};
        // The whole picture has 350000 pixels, and the disc, which lies fully inside, about
        // 181000.
        QTest::newRow("six-digit pixels") << QStringList{"--box", "Ganz=0,0,700,500", "--spot", "Rund=350,250,240"}
                                          << QStringList{"Ganz: 0, 0, 700 × 500", "Rund: 350, 250, r 240"};
        // Three different outcomes of distant places: Weit covers the whole picture, Quer crosses
        // it along x = y with 500 pixels, and Fern misses it, so its figures are dashes.
        QTest::newRow("far off the picture")
            << QStringList{"--box", "Weit=-100000,-200000,300000,400000", "--line", "Quer=-99999,-99999,99999,99999",
                           "--spot", "Fern=123456,654321"}
            << QStringList{"Weit: -100000, -200000, 300000 × 400000", "Quer: -99999, -99999 → 99999, 99999",
                           "Fern: 123456, 654321"};
        QTest::newRow("many at once")
            << QStringList{"--box", "Sammelschiene_Phase_L1_oben=1,2,698,497", "--box", "Sammelschiene_Phase_L2_mitte=3,4,690,490",
                           "--spot", "Klemme_X17_Anschluss_links=699,499,3", "--line", "Strang=0,499,699,0"}
            << QStringList{"Sammelschiene_Phase_L1_oben: 1, 2, 698 × 497", "Sammelschiene_Phase_L2_mitte: 3, 4, 690 × 490",
                           "Klemme_X17_Anschluss_links: 699, 499, r 3", "Strang: 0, 499 → 699, 0"};
    }

    void cellsReadWhole()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, places);
        // A figure whose unit lost its space.
        const auto Joined = [](const QString &figure) {
            return GermanNumber(QString(figure).replace(QStringLiteral("°C"), QStringLiteral(" °C")).replace(u'K', QStringLiteral(" K")));
        };
        const QStringList common{QStringLiteral("weit.bmp"), QStringLiteral("--mask"), QStringLiteral("rampe.tm")};
        const ToolRun stats = tool(QStringList{QStringLiteral("stats")} + common + options
                                   + QStringList{QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(stats.exitCode, 0);
        // --force is needed because ganz.pdf is written once for each data row and the one from
        // the row before is still there.
        const ToolRun run = tool(QStringList{QStringLiteral("report")} + common + options
                                 + QStringList{QStringLiteral("-o"), QStringLiteral("ganz.pdf"), QStringLiteral("--force")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // Without any white space, so that wrapped lines join again.
        const QString text = PdfDrawnText(path(QStringLiteral("ganz.pdf"))).remove(QRegularExpression(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption));
        // Without white space a figure reads "20,5°C". The pattern brings its own capturing group,
        // which the numbering of the groups in the next expression depends on.
        const QString number = QStringLiteral("(-?\\d+,\\d+°C|–)");
        // Anchored at the start, so the cells must follow directly on what was read before them.
        // Groups 1 to 3 are lowest, highest and mean, 4 is the deviation in K, and 5 is the pixel
        // count with an optional total after a slash.
        const QRegularExpression figures(QStringLiteral("^%1%1%1(-?\\d+,\\d+K|–)(\\d+(?:/\\d+)?)").arg(number));
        const QJsonArray rows = QJsonDocument::fromJson(stats.out.toUtf8()).array();
        QCOMPARE(rows.size(), places.size() + 1);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QJsonObject row = rows[r].toObject();
            const bool whole = r == 0;
            const QString name = row[QStringLiteral("measurement")].toString();
            // Finds the expected place by the name up to its colon, so a name that is the
            // beginning of another one does not match both.
            const QStringList named = places.filter(QRegularExpression(QStringLiteral("^%1: ").arg(name)));
            QVERIFY(whole || named.size() == 1);
            // The head of a row as it reads without spaces: name, German word for the kind, place,
            // for example "GanzRechteck0,0,700×500". The offset of 2 skips the colon and space
            // after the name. Kind and place tell the table's row from the same name written on
            // the picture.
            const QString head = whole ? QStringLiteral("GesamtbildBild700×500–")
                                       : name + NamesOf(*KindOfWord(row[QStringLiteral("kind")].toString())).german
                                             + named.first().mid(name.size() + 2).remove(u' ');
            const qsizetype at = text.indexOf(head);
            QVERIFY2(at >= 0, qPrintable(head + QStringLiteral(" fehlt in ") + text));
            QString rest = text.mid(at + head.size());
            // The whole picture has no value of its own. Its dash is already part of the head
            // above, so nothing is left to read here.
            if (!whole) {
                // The value, then the figures.
                const QRegularExpressionMatch value = QRegularExpression(QStringLiteral("^") + number).match(rest);
                QVERIFY2(value.hasMatch(), qPrintable(rest.left(80)));
                const double shown = Joined(value.captured(1));
                const QJsonValue expected = row[QStringLiteral("value")];
                QVERIFY2(expected.isNull() ? std::isnan(shown) : std::abs(shown - expected.toDouble()) <= 0.05 + 1e-9,
                         qPrintable(head + u' ' + value.captured(1)));
                // Moves on to the next cell, since the expression for the remaining figures only
                // matches at the start of the text.
                rest = rest.mid(value.capturedLength());
            }
            const QRegularExpressionMatch match = figures.match(rest);
            QVERIFY2(match.hasMatch(), qPrintable(head + u' ' + rest.left(80)));
            const QStringList keys{QStringLiteral("lowest"), QStringLiteral("highest"), QStringLiteral("mean"),
                                   QStringLiteral("standard_deviation")};
            for (qsizetype k = 0; k < keys.size(); ++k) {
                const QJsonValue expected = row[keys[k]];
                const double shown = Joined(match.captured(int(k) + 1));
                QVERIFY2(expected.isNull() ? std::isnan(shown) : std::abs(shown - expected.toDouble()) <= 0.05 + 1e-9,
                         qPrintable(head + u' ' + keys[k] + u' ' + match.captured(int(k) + 1)));
            }
            const qint64 pixels = row[QStringLiteral("pixels")].toInteger();
            const qint64 withTemperature = row[QStringLiteral("pixels_with_temperature")].toInteger();
            const QString count = withTemperature == pixels ? QString::number(pixels)
                                                            : QStringLiteral("%1/%2").arg(withTemperature).arg(pixels);
            // Compares the complete count, so a digit lost or torn off by a line break in the cell
            // would be noticed.
            QCOMPARE(match.captured(5), count);
        }
        // The hottest pixel as stats finds it.
        const QJsonObject picture = rows[0].toObject();
        QVERIFY(text.contains(QStringLiteral("bei(%1,%2)").arg(picture[QStringLiteral("hottest_x")].toInt())
                                  .arg(picture[QStringLiteral("hottest_y")].toInt())));
    }

    // The class column and the tables of the findings set their cells whole
    // too: long names, classes and actions read back as stats gives them.
    void classedCellsReadWhole()
    {
        // A class line gives a number, a name written as one word with underscores, and then the
        // action as free text to the end of the line. The reference spot lies on grey 0 and the
        // box reaches grey 79, so the box is clearly warmer than the reference and gets a class.
        WriteBytes(path(QStringLiteral("klassen.txt")),
                   "spot Bezug_Umgebung_Nordwand 5,5\n"
                   "box Sammelschiene_Phase_L3_unten_rechts_Nordseite 300,200,399,299\n"
                   "reference Bezug_Umgebung_Nordwand\n"
                   "class 1 Beobachten_und_dokumentieren Bei der nächsten Wartung prüfen und das Ergebnis im Wartungsbuch festhalten\n"
                   "class 5 Sofort_Abschalten_und_instand_setzen Anlage sofort abschalten, Anschlüsse nachziehen, danach erneut messen\n");
        const QStringList common{QStringLiteral("weit.bmp"), QStringLiteral("--mask"), QStringLiteral("rampe.tm"),
                                 QStringLiteral("--measure"), QStringLiteral("klassen.txt")};
        const ToolRun stats = tool(QStringList{QStringLiteral("stats")} + common
                                   + QStringList{QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(stats.exitCode, 0);
        // Row 0 is the whole picture, row 1 the reference spot and row 2 the box, in the order of
        // the file.
        const QJsonObject box = QJsonDocument::fromJson(stats.out.toUtf8()).array()[2].toObject();
        const QString classed = box[QStringLiteral("class")].toString();
        // Makes sure that a class was found at all. With an empty class the searches further down
        // would still succeed and prove nothing about the class cell.
        QVERIFY2(classed.startsWith(QStringLiteral("Beobachten")) || classed.startsWith(QStringLiteral("Sofort")),
                 qPrintable(stats.out));
        const ToolRun run = tool(QStringList{QStringLiteral("report")} + common
                                 + QStringList{QStringLiteral("-o"), QStringLiteral("klassen.pdf"), QStringLiteral("--force")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QString text = PdfDrawnText(path(QStringLiteral("klassen.pdf")))
                                 .remove(QRegularExpression(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption));
        // The drawn text has lost its spaces, so the action taken from stats must lose them too
        // before it is looked for.
        const auto joined = [](QString words) { return words.remove(u' '); };
        const QString name = box[QStringLiteral("measurement")].toString();
        // The measurement table's row ends in the class; the findings' row
        // carries class and action.
        QVERIFY2(text.contains(name + QStringLiteral("Rechteck300,200,399×299")), qPrintable(text));
        // The box is the last measurement, so its pixel count, its class and then the start of the
        // findings follow each other directly. Something torn out of the class cell or slipped in
        // between would break this chain.
        QVERIFY2(text.contains(QString::number(box[QStringLiteral("pixels")].toInteger()) + classed + QStringLiteral("BefundeMessung")),
                 qPrintable(text));
        // Cuts off everything before the findings, because the name followed by Rechteck also
        // stands in the measurement table and would be found there.
        const QString befunde = text.mid(text.indexOf(QStringLiteral("BefundeMessung")));
        QVERIFY2(befunde.contains(name + QStringLiteral("Rechteck")), qPrintable(befunde));
        QVERIFY2(befunde.contains(classed + joined(box[QStringLiteral("action")].toString())), qPrintable(befunde));
    }

    // The labels, the particulars and the plots are text a reader can find
    // and copy, in fonts the file carries.
    void textAndFonts()
    {
        const ToolRun run = report(QStringLiteral("text.pdf"), {QStringLiteral("banded.bmp")},
                                   {QStringLiteral("--line"), QStringLiteral("Quer=0,15,39,15"), QStringLiteral("--title"),
                                    QStringLiteral("Prüfbericht Halle 3"), QStringLiteral("--site"), QStringLiteral("Antrieb M2"),
                                    QStringLiteral("--inspector"), QStringLiteral("B. Müller"), QStringLiteral("--date"),
                                    QStringLiteral("12.03.2025"), QStringLiteral("--note"), QStringLiteral("Bei Volllast gemessen."),
                                    QStringLiteral("--company"), QStringLiteral("Prüfdienst Nord"), QStringLiteral("--client"),
                                    QStringLiteral("Werk Süd"), QStringLiteral("--number"), QStringLiteral("17/2025")});
        QCOMPARE(run.exitCode, 0);
        const QString pdf = path(QStringLiteral("text.pdf"));
        // A single picture gets no separate front page: its particulars, the names and the
        // signature line share the page with the picture.
        QCOMPARE(PdfPageCount(pdf), 1);
        const QString text = PdfText(pdf);
        for (const QString &expected :
             {QStringLiteral("Prüfbericht Halle 3"), QStringLiteral("Antrieb M2"), QStringLiteral("B. Müller"),
              QStringLiteral("Dateidatum"), QStringLiteral("Prüfdatum"), QStringLiteral("12.03.2025"), QStringLiteral("Bei Volllast gemessen."),
              QStringLiteral("banded.bmp"), QStringLiteral("40 × 30 Pixel"), QStringLiteral("15,0 °C bis 40,0 °C (Eisen)"),
              QStringLiteral("Messwerte"), QStringLiteral("Histogramm"), QStringLiteral("Anteil der Pixel [%]"),
              QStringLiteral("Profil Quer (0, 15 → 39, 15)"), QStringLiteral("Abstand vom Anfang [Pixel]"),
              QStringLiteral("Temperatur [°C]"), QStringLiteral("Höchstwert 40,0 °C bei (21, 0)"),
              QStringLiteral("Tiefstwert 15,0 °C bei (0, 0)"), QStringLiteral("Seite 1 von 1"),
              // The front of a report of one picture is its page.
              QStringLiteral("Prüfdienst Nord"), QStringLiteral("Auftraggeber: Werk Süd"), QStringLiteral("Bericht Nr.: 17/2025"),
              QStringLiteral("Unterschrift Prüfer (B. Müller)"), QStringLiteral("Prüfbericht Halle 3 · Bericht Nr. 17/2025")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" fehlt in:\n") + text));
        const QStringList fonts = PdfFonts(pdf);
        QVERIFY(!fonts.isEmpty());
        for (const QString &font : fonts) {
            // The columns are counted from the right, as the type and encoding on the left may
            // consist of several words. In a line ending "yes yes yes 12 0" the fifth from the end
            // is the first yes, which says that the font is embedded.
            const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
            // name, type words, encoding, then emb sub uni object ID
            QVERIFY2(columns.size() >= 6 && columns[columns.size() - 5] == u"yes", qPrintable(font));
        }
    }

    // On the rendered page the spot's mark lies on the spot, the hottest
    // pixel's mark on it, and the colour bar runs the palette from the
    // hottest at its top to the coldest at its foot.
    void marksAndColourBar()
    {
        // With a scale from 20 to 40 °C the background of 20 °C takes the palette's lowest colour,
        // which is what GroundOf() and IsGround() look for. The hottest pixel, 30 °C, lies in the
        // middle of the scale.
        const ToolRun run = report(QStringLiteral("bild.pdf"), {QStringLiteral("flat.bmp")},
                                   {QStringLiteral("--spot"), QStringLiteral("10,15"), QStringLiteral("--palette"),
                                    QStringLiteral("rainbow"), QStringLiteral("--min"), QStringLiteral("20"),
                                    QStringLiteral("--max"), QStringLiteral("40")});
        QCOMPARE(run.exitCode, 0);
        constexpr int kDotsPerInch = 100;
        const QImage page = PdfPage(path(QStringLiteral("bild.pdf")), 1, kDotsPerInch);
        QVERIFY(!page.isNull());
        const QRect picture = GroundOf(page);
        // 40 x 30 pixels, as wide as the page allows beside the bar.
        QVERIFY2(picture.width() > 400 && std::abs(picture.width() * 30 - picture.height() * 40) < 2 * 40,
                 qPrintable(QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height())));
        // Page pixels for each pixel of the picture. With a picture 480 wide this is 12, and the
        // centre of column 10 lies 10.5 * 12 = 126 from the left edge.
        const double side = picture.width() / 40.0;
        const auto centre = [&](double x, double y) {
            return QPoint(int(picture.left() + (x + 0.5) * side), int(picture.top() + (y + 0.5) * side));
        };
        // Ink (the mark's black and white) within a millimetre and a half
        // of a pixel's centre, and how much of it.
        const auto inkNear = [&](QPoint at) {
            // 1.5 mm at 100 dots per inch are 5.9, cut to 5 and raised to 6, so the window is 13 x
            // 13 pixels. Since the distance is converted from millimetres, it follows a change of
            // the resolution.
            const int reach = int(1.5 / 25.4 * kDotsPerInch) + 1;
            int ink = 0;
            for (int y = at.y() - reach; y <= at.y() + reach; ++y)
                for (int x = at.x() - reach; x <= at.x() + reach; ++x)
                    ink += !IsGround(page.pixel(x, y));
            return ink;
        };
        QVERIFY(inkNear(centre(10, 15)) > 10);
        // Two places without a mark as a counter-check: they have to show nothing but ground.
        // Otherwise ink at the spot might just as well come from something spread over the whole
        // picture.
        QCOMPARE(inkNear(centre(20, 22)), 0);
        QCOMPARE(inkNear(centre(10, 5)), 0);
        // The hottest pixel, 30 °C, is green on this scale; its mark red.
        int red = 0;
        // A window of 13 x 13 pixels around the hottest pixel. Counting the mark's own red, with a
        // tolerance for smoothed edges, tells the mark from the pixel's green.
        const QPoint hottest = centre(30, 5);
        for (int y = hottest.y() - 6; y <= hottest.y() + 6; ++y)
            for (int x = hottest.x() - 6; x <= hottest.x() + 6; ++x)
                red += IsNear(page.pixel(x, y), qRgb(0xd7, 0x19, 0x1c), 40);
        QVERIFY(red > 5);

        // The bar: a strip right of the picture, as high as it.
        int barLeft = picture.right() + 1;
        // Starts right of the picture at half its height and crosses the white gap; the first
        // pixel that is not white is the left edge of the bar. The width check ends the walk if
        // there is no bar.
        while (barLeft < page.width() && page.pixel(barLeft, picture.center().y()) == qRgb(255, 255, 255))
            ++barLeft;
        const int barX = barLeft + int(2.5 / 25.4 * kDotsPerInch);
        // t is the position on the scale, 0 at the foot and 1 at the top, while y grows downwards,
        // hence the subtraction from the bottom. The samples keep a little away from both ends,
        // and barX lies 2.5 mm inside the strip, clear of its edge.
        for (const double t : {0.05, 0.25, 0.5, 0.75, 0.95}) {
            const int y = picture.bottom() - int(t * picture.height());
            QVERIFY2(IsNear(page.pixel(barX, y), PaletteColour(Palette::Rainbow, t), 40),
                     qPrintable(QStringLiteral("%1: %2").arg(t).arg(page.pixel(barX, y), 0, 16)));
        }
    }

    // The names of marks at one place do not cover each other nor the marks:
    // a spot inside a small box, two spots side by side, two boxes sharing a
    // corner.
    void namesApart()
    {
        // Punkt lies inside Kasten, Nachbar is just one column to its right, and Feld starts at
        // the same corner as Kasten. Heiss sits on the hottest pixel, which has a mark of its own,
        // so its name has to make room for that one too.
        const ToolRun run = report(QStringLiteral("namen.pdf"), {QStringLiteral("flat.bmp")},
                                   {QStringLiteral("--box"), QStringLiteral("Kasten=8,8,6,6"), QStringLiteral("--spot"),
                                    QStringLiteral("Punkt=10,10"), QStringLiteral("--spot"), QStringLiteral("Nachbar=11,10"),
                                    QStringLiteral("--box"), QStringLiteral("Feld=8,8,20,15"), QStringLiteral("--spot"),
                                    QStringLiteral("Heiss=30,5"), QStringLiteral("--palette"), QStringLiteral("rainbow"),
                                    QStringLiteral("--min"), QStringLiteral("20"), QStringLiteral("--max"), QStringLiteral("40")});
        QCOMPARE(run.exitCode, 0);
        const QStringList names{QStringLiteral("Kasten"), QStringLiteral("Punkt"), QStringLiteral("Nachbar"),
                                QStringLiteral("Feld"), QStringLiteral("Heiss")};
        // On the picture each name stands once more than in the table.
        QList<QRectF> tags;
        // Larger than any position on a page. If the heading were missing, the words of the table
        // would be counted as well and the count of tags below would fail.
        double tableTop = 1e9;
        const QList<PdfWord> words = PdfWords(path(QStringLiteral("namen.pdf")), 1);
        for (const PdfWord &word : words)
            if (word.text == u"Messwerte")
                tableTop = word.box.top();
        // A second pass over the words, since the heading's position has to be known before a word
        // can be judged. Names above it belong to the picture, those below it to the table.
        for (const PdfWord &word : words)
            if (names.contains(word.text) && word.box.bottom() < tableTop)
                tags << word.box;
        // Checked before the overlaps: a name left off the picture could not overlap anything and
        // would otherwise go unnoticed.
        QCOMPARE(tags.size(), names.size());
        // Each pair once, ten for five names.
        for (qsizetype a = 0; a < tags.size(); ++a)
            for (qsizetype b = a + 1; b < tags.size(); ++b)
                QVERIFY2(!tags[a].intersects(tags[b]), qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
        // Nor the spots: the gap in the middle of each cross shows the
        // picture's ground, the coldest colour of the scale.
        constexpr int kDotsPerInch = 100;
        const QImage page = PdfPage(path(QStringLiteral("namen.pdf")), 1, kDotsPerInch);
        const QRect picture = GroundOf(page);
        QVERIFY2(std::abs(picture.width() * 30 - picture.height() * 40) < 2 * 40,
                 qPrintable(QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height())));
        const double side = picture.width() / 40.0;
        for (const QPoint spot : {QPoint(10, 10), QPoint(11, 10)}) {
            // The middle of the picture's pixel on the page, half a pixel in from its corner, as
            // in marksAndColourBar(). The two spots are only one column apart, so a name or a
            // neighbour's mark drawn slightly off would cover one of these gaps.
            const QPoint centre(int(picture.left() + (spot.x() + 0.5) * side), int(picture.top() + (spot.y() + 0.5) * side));
            QVERIFY2(IsGround(page.pixel(centre)), qPrintable(QString::number(page.pixel(centre), 16)));
        }
    }

    // The logo stands on the front page at its top right, in its colours.
    void logoOnTheFront()
    {
        // One flat green that appears nowhere else on the page, so that counting pixels of this
        // colour is enough to find the logo.
        QImage logo(60, 20, QImage::Format_RGB32);
        logo.fill(qRgb(0x20, 0xa0, 0x40));
        QVERIFY(logo.save(path(QStringLiteral("logo.png"))));
        const ToolRun run = report(QStringLiteral("logo.pdf"), {QStringLiteral("flat.bmp")},
                                   {QStringLiteral("--logo"), QStringLiteral("logo.png")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QImage page = PdfPage(path(QStringLiteral("logo.pdf")), 1, 50);
        // In the upper right of the content, below the header.
        int green = 0, elsewhere = 0;
        // Each green pixel goes to one of the two counters, depending on whether it lies in the
        // right half and the top quarter. The second counter has to stay at zero, so a logo that
        // is misplaced, too large or drawn twice fails.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (IsNear(page.pixel(x, y), qRgb(0x20, 0xa0, 0x40), 10))
                    (x > page.width() / 2 && y < page.height() / 4 ? green : elsewhere) += 1;
        QVERIFY2(green > 100, qPrintable(QString::number(green)));
        QCOMPARE(elsewhere, 0);
    }

    // With --min/--max one scale for all pages: the same temperature has the
    // same colour on every page, though the pictures' own ranges differ.
    void oneScaleForAllPages()
    {
        // The first picture runs from 15 to 30 °C, the second from 20 to 40 °C, and both have a
        // background of 20 °C. On scales of their own that background would differ in colour, as
        // ownScaleForEachPicture() shows.
        QVERIFY(WriteBmp(path(QStringLiteral("kalt.bmp")), FlatPicture(10, 20, 5)));
        QVERIFY(WriteBmp(path(QStringLiteral("heiss.bmp")), FlatPicture(10, 30, 10)));
        const ToolRun run = report(QStringLiteral("skala.pdf"), {QStringLiteral("kalt.bmp"), QStringLiteral("heiss.bmp")},
                                   {QStringLiteral("--min"), QStringLiteral("15"), QStringLiteral("--max"), QStringLiteral("40")});
        QCOMPARE(run.exitCode, 0);
        const QString pdf = path(QStringLiteral("skala.pdf"));
        // The front page comes first, so the pictures are on pages 2 and 3.
        QCOMPARE(PdfPageCount(pdf), 3);
        const QImage first = PdfPage(pdf, 2, 50);
        const QImage second = PdfPage(pdf, 3, 50);
        // Well inside the picture, away from the marks.
        const QPoint ground(first.width() / 3, first.height() / 3);
        // The two pages have to agree exactly. The comparison with the palette that follows allows
        // a tolerance, as it sets a rendered page against a computed colour.
        QCOMPARE(first.pixel(ground), second.pixel(ground));
        // 20 °C lies at a fifth of 15 to 40 °C.
        QVERIFY2(IsNear(first.pixel(ground), PaletteColour(Palette::Iron, 0.2), 12), qPrintable(QString::number(first.pixel(ground), 16)));
        for (int page : {2, 3})
            QVERIFY(PdfText(pdf, page).contains(QStringLiteral("15,0 °C bis 40,0 °C (Eisen), für alle Bilder gleich")));
        QVERIFY(PdfText(pdf, 1).contains(QStringLiteral("eine für alle Bilder, 15,0 °C bis 40,0 °C (Eisen)")));
    }

    // By default each picture has its own scale, from its coldest to its
    // hottest pixel: the same temperature takes different colours.
    void ownScaleForEachPicture()
    {
        // The same two pictures as in oneScaleForAllPages(), written again under other names so
        // that this test can also run alone.
        QVERIFY(WriteBmp(path(QStringLiteral("eigen1.bmp")), FlatPicture(10, 20, 5)));
        QVERIFY(WriteBmp(path(QStringLiteral("eigen2.bmp")), FlatPicture(10, 30, 10)));
        const ToolRun run = report(QStringLiteral("eigen.pdf"), {QStringLiteral("eigen1.bmp"), QStringLiteral("eigen2.bmp")});
        QCOMPARE(run.exitCode, 0);
        const QString pdf = path(QStringLiteral("eigen.pdf"));
        const QImage first = PdfPage(pdf, 2, 50);
        const QImage second = PdfPage(pdf, 3, 50);
        const QPoint ground(first.width() / 3, first.height() / 3);
        // 20 °C lies at a third of 15 to 30 °C, and at the foot of 20 to 40 °C.
        QVERIFY2(IsNear(first.pixel(ground), PaletteColour(Palette::Iron, 1.0 / 3), 12),
                 qPrintable(QString::number(first.pixel(ground), 16)));
        QVERIFY2(IsNear(second.pixel(ground), PaletteColour(Palette::Iron, 0), 12),
                 qPrintable(QString::number(second.pixel(ground), 16)));
        // The page says whose scale it shows, and the front says that each picture has its own.
        // The range alone would not tell the reader whether two pages can be compared by colour.
        QVERIFY(PdfText(pdf, 2).contains(QStringLiteral("15,0 °C bis 30,0 °C (Eisen), eigene des Bildes")));
        QVERIFY(PdfText(pdf, 3).contains(QStringLiteral("20,0 °C bis 40,0 °C (Eisen), eigene des Bildes")));
        QVERIFY(PdfText(pdf, 1).contains(QStringLiteral("je Bild eigene")));
    }

    // Three camera pictures imported each with its own table: stats reads
    // each table beside its picture, and the report shows three scales and
    // each page's particulars as the camera recorded them.
    void camerasWithOwnTables()
    {
        const struct
        {
            QString name;
            double lowest, highest;
            double emissivity;   // corrected from the camera's 0,98 where not 0,98
        } pictures[] = {{QStringLiteral("motor"), 20, 80, 0.95}, {QStringLiteral("kabel"), 15, 30, 0.98},
                        {QStringLiteral("lager"), 30, 120, 0.9}};
        QStringList inputs, images;
        for (const auto &p : pictures) {
            // Rows of 40 values rising from the lowest to the highest.
            QByteArray csv;
            // Pixel number x + 40 * y runs from 0 to 1199 and is divided by 1199, so the first
            // value is exactly the lowest and the last exactly the highest. The values have three
            // decimals with a point, and semicolons between them.
            for (int y = 0; y < 30; ++y) {
                QStringList row;
                for (int x = 0; x < 40; ++x)
                    row << QString::number(p.lowest + (p.highest - p.lowest) * (x + 40 * y) / (40.0 * 30 - 1), 'f', 3);
                csv += row.join(u';').toUtf8() + "\n";
            }
            WriteBytes(path(p.name + QStringLiteral(".csv")), csv);
            inputs << p.name + QStringLiteral(".csv");
            images << QStringLiteral("kamera/%1.bmp").arg(p.name);
        }
        // --mask-each gives each picture its own table. The runs of stats and report below name no
        // mask, so they depend on finding those tables beside the pictures in kamera/.
        const ToolRun import = tool(QStringList{QStringLiteral("import")} + inputs
                                    + QStringList{QStringLiteral("-o"), QStringLiteral("kamera/"), QStringLiteral("--mask-each")});
        QCOMPARE(import.err, QString());
        QCOMPARE(import.exitCode, 0);
        for (qsizetype i = 0; i < images.size(); ++i) {
            // The CSV files carry nothing about a camera, so the particulars are written here, at
            // the place CameraSidecarPath() gives for each picture. This has to come after the
            // import, which makes the pictures, and before the report, which reads them.
            CameraParticulars camera;
            camera.source = pictures[i].name + QStringLiteral(".seq");
            camera.frame = 3;
            camera.frames = 12;
            camera.model = QStringLiteral("IR-Kamera T%1").arg(i + 1);
            camera.serial = QStringLiteral("SN-00%1").arg(i + 1);
            camera.lens = QStringLiteral("FOL 25 mm");
            // The second equals the picture's index, so the times differ and a page with another
            // picture's particulars is noticed. The offset of 3600 seconds must appear on the page
            // as UTC+01:00.
            camera.captured = QDateTime(QDate(2025, 3, 12), QTime(10, 15, int(i)), Qt::OffsetFromUTC, 3600);
            // As a camera holds them, in 32-bit floats, the temperature in kelvin.
            camera.recorded.emissivity = double(0.98f);
            camera.recorded.distance = 2.5;
            // As a float 293.15 is not exact, so the difference is not exactly 20 either. The page
            // must still say "20 °C", without a tail of digits.
            camera.recorded.reflected = double(293.15f) - 273.15;
            camera.used = camera.recorded;
            camera.used.emissivity = pictures[i].emissivity;
            // Motor and Lager are corrected to 0.95 and 0.9. For Kabel the value used is 0.98 and
            // the recorded one is the float nearest to it; the two differ in their last digits,
            // but nothing is listed as corrected and the page has to show a plain "0,98".
            if (pictures[i].emissivity != 0.98)
                camera.corrected << QStringLiteral("emissivity");
            WriteBytes(path(CameraSidecarPath(images[i])), CameraSidecarJson(camera));
        }
        const ToolRun stats = tool(QStringList{QStringLiteral("stats")} + images
                                   + QStringList{QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(stats.err, QString());
        const QJsonArray rows = QJsonDocument::fromJson(stats.out.toUtf8()).array();
        QCOMPARE(rows.size(), 3);
        for (qsizetype i = 0; i < 3; ++i) {
            const QJsonObject row = rows[i].toObject();
            // Each through its own table: its ends within half a step of its range.
            QVERIFY2(std::abs(row[QStringLiteral("lowest")].toDouble() - pictures[i].lowest) < 0.2, qPrintable(stats.out));
            QVERIFY2(std::abs(row[QStringLiteral("highest")].toDouble() - pictures[i].highest) < 0.2, qPrintable(stats.out));
        }

        const ToolRun run = tool(QStringList{QStringLiteral("report")} + images
                                 + QStringList{QStringLiteral("-o"), QStringLiteral("kamera.pdf"), QStringLiteral("--client"),
                                               QStringLiteral("Stadtwerke Nord"), QStringLiteral("--number"),
                                               QStringLiteral("2025-017"), QStringLiteral("--company"),
                                               QStringLiteral("Wärmebild Prüf GmbH"), QStringLiteral("--inspector"),
                                               QStringLiteral("B. Müller")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QString pdf = path(QStringLiteral("kamera.pdf"));
        // The front page and one page for each of the three pictures.
        QCOMPARE(PdfPageCount(pdf), 4);
        const QString front = PdfText(pdf, 1);
        for (const QString &expected : {QStringLiteral("Wärmebild Prüf GmbH"), QStringLiteral("Auftraggeber: Stadtwerke Nord"),
                                        QStringLiteral("Bericht Nr.: 2025-017"), QStringLiteral("Aufnahme"),
                                        QStringLiteral("12.03.2025"), QStringLiteral("je Bild eigene"),
                                        QStringLiteral("Unterschrift Prüfer (B. Müller)"),
                                        QStringLiteral("Thermografie-Prüfbericht · Bericht Nr. 2025-017")})
            QVERIFY2(front.contains(expected), qPrintable(expected + QStringLiteral(" fehlt in:\n") + front));
        // The front is in the name of the inspecting company; the program's own name, with which
        // its error messages begin, must not appear there.
        QVERIFY(!front.contains(QStringLiteral("quendral")));
        for (qsizetype i = 0; i < 3; ++i) {
            const QString page = PdfText(pdf, int(i) + 2);
            // In the decimals of the picture's own table.
            const QRegularExpression scale(QStringLiteral("%1,0+ °C bis %2,0+ °C \\(Eisen\\), eigene des Bildes")
                                               .arg(int(pictures[i].lowest))
                                               .arg(int(pictures[i].highest)));
            // The number of decimals follows the table that the import wrote, so the expression
            // accepts one or more zeros after the comma.
            QVERIFY2(page.contains(scale), qPrintable(page));
            // A corrected value is shown together with the one the camera used, for Motor "0,95
            // (korrigiert, Kamera: 0,98)"; an uncorrected one stands alone.
            const QString emissivity = pictures[i].emissivity == 0.98
                                           ? QStringLiteral("0,98")
                                           : QStringLiteral("%1 (korrigiert, Kamera: 0,98)").arg(GermanText(pictures[i].emissivity));
            for (const QString &expected :
                 {QStringLiteral("IR-Kamera T%1, Seriennr. SN-00%1").arg(i + 1), QStringLiteral("FOL 25 mm"),
                  QStringLiteral("12.03.2025 10:15:0%1 (UTC+01:00)").arg(i), QStringLiteral("%1.seq, Bild 3 von 12").arg(pictures[i].name),
                  QStringLiteral("Emissionsgrad"), emissivity, QStringLiteral("2,5 m"),
                  QStringLiteral("%1.tm").arg(pictures[i].name)})
                QVERIFY2(page.contains(expected), qPrintable(expected + QStringLiteral(" fehlt in:\n") + page));
            // The camera's floats to the digits they hold.
            QVERIFY2(page.contains(QRegularExpression(QStringLiteral("Reflekt\\. Temp\\.\\s+20 °C"))), qPrintable(page));
            // With the time of the recording known, the date of the file is left out. A picture
            // without camera particulars shows it, as textAndFonts() expects.
            QVERIFY(!page.contains(QStringLiteral("Dateidatum")));
            // On its own scale each picture reaches the scale's top colour
            // left of its bar, a cool one as well as the hottest.
            const int hottest = TopColoured(PdfPage(pdf, int(i) + 2, 50));
            QVERIFY2(hottest > 3, qPrintable(QStringLiteral("%1: %2").arg(pictures[i].name).arg(hottest)));
        }
        // On one scale for all the cool picture stays far below its top.
        const ToolRun shared = tool(QStringList{QStringLiteral("report")} + images
                                    + QStringList{QStringLiteral("-o"), QStringLiteral("kamera-eine.pdf"), QStringLiteral("--min"),
                                                  QStringLiteral("15"), QStringLiteral("--max"), QStringLiteral("120")});
        QCOMPARE(shared.exitCode, 0);
        // Page 3 is Kabel, the coolest picture. Its highest value of 30 °C lies at (30 - 15) /
        // (120 - 15) = 0.14 of the shared scale, so no pixel may come near the top colour.
        QCOMPARE(TopColoured(PdfPage(path(QStringLiteral("kamera-eine.pdf")), 3, 50)), 0);
    }

    // Several pictures: the overview first, the hottest marked, then each
    // picture's page in order though they are drawn on several threads.
    void overviewAndOrder()
    {
        QStringList images;
        for (int i = 0; i < 7; ++i) {
            const QString name = QStringLiteral("serie%1.bmp").arg(i);
            // The fifth picture is the hottest.
            QVERIFY(WriteBmp(path(name), FlatPicture(10, i == 4 ? 30 : 20, 5)));
            images << name;
        }
        // More pictures than threads, so pages are finished out of step; the loop below checks
        // that each still ends up at its own place.
        const ToolRun run = report(QStringLiteral("serie.pdf"), images,
                                   {QStringLiteral("--spot"), QStringLiteral("Mitte=20,15"), QStringLiteral("-j"), QStringLiteral("3")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QString pdf = path(QStringLiteral("serie.pdf"));
        QCOMPARE(PdfPageCount(pdf), 8);
        const QString overview = PdfText(pdf, 1);
        QVERIFY(overview.contains(QStringLiteral("Übersicht")));
        QVERIFY(overview.contains(QStringLiteral("Seite 1 von 8")));
        // The same picture under three countings: index 4 in the file name, number 5 in the list,
        // page 6 because the overview is page 1.
        QVERIFY2(overview.contains(QStringLiteral("Heißestes Bild: serie4.bmp (Nr. 5, Seite 6), Höchstwert 40,0 °C bei (30, 5)")),
                 qPrintable(overview));
        for (int i = 0; i < 7; ++i) {
            // The row of the hottest picture starts with the triangle, so it has to be looked up
            // with it; RowOf() matches from the beginning of the line.
            const QString line = RowOf(overview, i == 4 ? QStringLiteral("▲ %1").arg(i + 1) : QString::number(i + 1));
            QVERIFY2(line.contains(images[i]), qPrintable(QString::number(i) + u' ' + line));
            QVERIFY2(line.contains(QStringLiteral(" %1 ").arg(i + 2)), qPrintable(line));   // its page
            // The spot Mitte at 20,15 lies on the background in all seven pictures, hence the same
            // value in each row, the hottest picture's included.
            QVERIFY2(line.endsWith(QStringLiteral("20,0 °C")), qPrintable(line));           // Mitte
            // The page has to carry both its number in the series and the file name of the same
            // picture, so swapped pages fail even if each is complete in itself.
            const QString page = PdfText(pdf, i + 2);
            QVERIFY2(page.contains(QStringLiteral("Bild %1 von 7").arg(i + 1)) && page.contains(images[i]), qPrintable(page));
        }
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");   // the first line of standard error
        // Errors start with the name of the tool, then the file concerned where there is one. In
        // these rows the exit code is 2 for a command line that cannot be carried out as written
        // and 1 for files and contents that cannot be used.
        const QString tool = QStringLiteral("quendral-tool: ");
        // Puts together a report command that writes to alt.pdf, the file failures() fills
        // beforehand and checks afterwards. Rows that leave out an option or need another output
        // spell out their arguments instead.
        const auto reportOf = [](const QStringList &images, const QStringList &more) {
            return QStringList{QStringLiteral("report")} + images
                   + QStringList{QStringLiteral("--mask"), QStringLiteral("fixture.tm"), QStringLiteral("-o"),
                                 QStringLiteral("alt.pdf")}
                   + more;
        };
        const QStringList flat{QStringLiteral("flat.bmp")};
        QTest::newRow("no picture") << reportOf({}, {}) << 2 << tool + "Kein Bild angegeben";
        QTest::newRow("no output") << QStringList{"report", "flat.bmp", "--mask", "fixture.tm"} << 2
                                   << tool + "-o BERICHT.pdf fehlt";
        QTest::newRow("malformed line") << reportOf(flat, {"--line", "0,0,5"}) << 2
                                        << tool + "--line braucht [NAME=]X1,Y1,X2,Y2, nicht \"0,0,5\"";
        QTest::newRow("max without min") << reportOf(flat, {"--max", "30"}) << 2 << tool + "--min und --max gehören zusammen";
        QTest::newRow("unknown palette") << reportOf(flat, {"--palette", "bunt"}) << 2
                                         << tool + "Unbekannte Palette \"bunt\" (iron, rainbow, grey)";
        // The first picture is a good one: a single unusable picture makes the whole report fail,
        // and no shortened one is written.
        QTest::newRow("missing picture") << reportOf({"flat.bmp", "fehlt.bmp"}, {}) << 1
                                         << tool + "fehlt.bmp: Datei fehlt.bmp kann nicht geöffnet werden";
        // leer.bmp, and falsch.txt further down, are not made by initTestCase(); failures() writes
        // them before each run.
        QTest::newRow("picture without temperatures") << reportOf({"flat.bmp", "leer.bmp"}, {}) << 1
                                                      << tool + "leer.bmp: Kein Pixel des Bildes hat eine Temperatur";
        QTest::newRow("missing mask") << QStringList{"report", "flat.bmp", "--mask", "fehlt.tm", "-o", "alt.pdf"} << 1
                                      << tool + "fehlt.tm: Datei nicht gefunden";
        QTest::newRow("missing measurement file") << reportOf(flat, {"--measure", "fehlt.txt"}) << 1
                                                  << tool + "fehlt.txt: Datei nicht gefunden";
        QTest::newRow("measurement file, a wrong line")
            << reportOf(flat, {"--measure", "falsch.txt"}) << 1
            << tool + "falsch.txt: Zeile 2: box braucht [NAME] X,Y,W,H, nicht \"B1 1,1\"";
        // Names have to be unique over the measurement file and the options together. serie.txt
        // already has an S1, and the message names that file.
        QTest::newRow("measurement file and options, a name twice")
            << reportOf(flat, {"--measure", "serie.txt", "--spot", "S1=3,3"}) << 1
            << tool + "serie.txt: Der Name S1 ist mehrfach vergeben";
        QTest::newRow("stats, missing measurement file")
            << QStringList{"stats", "flat.bmp", "--mask", "fixture.tm", "--measure", "fehlt.txt"} << 1
            << tool + "fehlt.txt: Datei nicht gefunden";
        QTest::newRow("missing logo") << reportOf(flat, {"--logo", "fehlt.png"}) << 1 << tool + "fehlt.png: Datei nicht gefunden";
        QTest::newRow("logo not a picture") << reportOf(flat, {"--logo", "serie.txt"}) << 1
                                            << tool + "serie.txt: Das Logo ist kein lesbares Bild (PNG, JPEG, BMP ...)";
        QTest::newRow("a picture without its own table")
            << QStringList{"report", "flat.bmp", "-o", "alt.pdf"} << 1
            << tool + "flat.bmp: Keine Temperaturmaske: flat.tm fehlt neben dem Bild, und --mask ist nicht angegeben";
        // The output folder is not created when it is missing; the message names both the report
        // and the folder.
        QTest::newRow("folder missing") << QStringList{"report", "flat.bmp", "--mask", "fixture.tm", "-o", "nirgends/b.pdf"}
                                        << 1 << tool + "nirgends/b.pdf: Der Ordner nirgends existiert nicht";
    }
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QImage empty = GreyPicture(4, 4);
        // Grey 200 everywhere, which FixtureTable() gives no temperature, so there is not a single
        // pixel to build a scale from.
        empty.fill(200);
        QVERIFY(WriteBmp(path(QStringLiteral("leer.bmp")), empty));
        WriteBytes(path(QStringLiteral("falsch.txt")), "spot 1,1\nbox B1 1,1\n");
        const QByteArray earlier("alter Bericht");
        // Written anew before each run, so that one row cannot spoil the check of the next.
        WriteBytes(path(QStringLiteral("alt.pdf")), earlier);

        const ToolRun run = tool(arguments);
        VerifyFailure(run, exitCode, message);
        // A failed check inside VerifyFailure() leaves only that helper and not this function, so
        // the test has to stop here by itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.out, QString());
        // The report that was there stays, and nothing else is left.
        QCOMPARE(ReadBytes(path(QStringLiteral("alt.pdf"))), earlier);
        // The first pattern finds files whose name continues after ".pdf", such as an unfinished
        // file beside alt.pdf; the second finds the report of the row with the missing folder,
        // should it land here instead.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.pdf.*"), QStringLiteral("b.pdf*")}, QDir::Files),
                 QStringList());
    }

    // A write the system refuses halfway (a full disk) fails the report
    // and leaves the earlier one as it was.
    void reportBeyondTheFileSizeLimit()
    {
        const QByteArray earlier("alter Bericht");
        WriteBytes(path(QStringLiteral("voll.pdf")), earlier);
        // The limit of 4096 bytes applies to the tool's run and is less than this report needs, so
        // writing fails partway. --force is given because voll.pdf exists; its content has to
        // survive all the same, so the new report must not be written straight over it.
        const ToolRun run = RunTool({QStringLiteral("report"), QStringLiteral("banded.bmp"), QStringLiteral("--mask"),
                                     QStringLiteral("fixture.tm"), QStringLiteral("-o"), QStringLiteral("voll.pdf"),
                                     QStringLiteral("--force")},
                                    m_dir.path(), LimitFileSize(4096));
        QCOMPARE(run.err, QStringLiteral("quendral-tool: voll.pdf: Datei zu groß (Grenze der Dateigröße erreicht)\n"));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(ReadBytes(path(QStringLiteral("voll.pdf"))), earlier);
        // The part written up to the limit has to be removed again, under whatever name beginning
        // with voll.pdf it was kept.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("voll.pdf.*")}, QDir::Files), QStringList());
    }
};

// Supplies main(), which runs the slots of TestReport. The class with Q_OBJECT is defined in this
// .cpp, so the generated .moc has to be included after it, or the program would not link.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
