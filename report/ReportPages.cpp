/*
 * Builds the report's content as lists of ReportBlocks: one list for the overview of several
 * pictures, one for the page of a single picture. Each helper measures its content first, puts the
 * sum into headHeight and gives the block a draw function that captures what it needs by value,
 * because it runs after the helper has returned. Measuring and drawing must therefore use the same
 * fonts, widths and gaps, or text leaves its area. PictureContext narrows the shared context to
 * one picture, whose setting PicturePageBlocks then reads as the first of the list.
 */
#include "report/ReportPages.h"

#include "analysis/GermanLocale.h"
#include "measurements/ResultColumns.h"
#include "report/ReportMeasurementTables.h"
#include "report/ReportPaper.h"
#include "report/ReportPicture.h"
#include "report/ReportPlots.h"
#include "report/ReportTable.h"
#include "analysis/TemperatureLabel.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {

constexpr qreal kFactHeight = ReportPaper::mm(4.6);
constexpr qreal kLabelWidth = ReportPaper::mm(25);
// Of the measurements' values, the first table of the overview holds this
// many beside the pictures' own figures, each further one this many more.
constexpr int kValuesBesideFigures = 4;
// The first table spends three columns of the same weight on highest, lowest and mean, hence 4 + 3
// = 7 here.
constexpr int kValuesAlone = 7;
// The picture of a picture's page is at least this high, more where the
// page has room, up to the most.
constexpr qreal kLeastPictureHeight = ReportPaper::mm(70);
constexpr qreal kMostPictureHeight = ReportPaper::mm(115);
// Lower still where that keeps the picture's page on one sheet.
constexpr qreal kLeastPictureHeightOnOnePage = ReportPaper::mm(50);
constexpr qreal kPictureSpace = ReportPaper::mm(5);


// A label with its text. An empty value means there is nothing to tell: FactsBlock and NotesBlock
// drop such facts, so callers can list them without testing each one.
struct Fact
{
    QString label;
    QString value;
};

QString DateText(const QDateTime &time)
{
    return GermanLocale().toString(time, QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString ScaleText(const ReportContext &context)
{
    return QStringLiteral("%1 bis %2 (%3), %4")
        .arg(TemperatureLabel(context.range.lowest, context.scale), TemperatureLabel(context.range.highest, context.scale),
             NamesOf(context.palette).german,
             context.sharedRange ? QStringLiteral("für alle Bilder gleich") : QStringLiteral("eigene des Bildes"));
}

// What the overview says of the colour scales.
QString ScalesText(const ReportContext &context)
{
    if (context.sharedRange)
        return QStringLiteral("eine für alle Bilder, %1 bis %2 (%3)")
            .arg(TemperatureLabel(context.range.lowest, context.scale),
                 TemperatureLabel(context.range.highest, context.scale), NamesOf(context.palette).german);
    return QStringLiteral("je Bild eigene (%1)").arg(NamesOf(context.palette).german);
}

// A camera's parameter: the camera holds it in a 32-bit float, which is
// good for six significant digits; more would show its rounding
// (0,949999988 for 0,95).
QString Number(double value)
{
    // With 'g' the precision counts significant digits, not decimals, so the digits kept after the
    // comma depend on the size: 293.149994 becomes 293,15.
    return GermanLocale().toString(value, 'g', std::numeric_limits<float>::digits10);
}

// A camera parameter as the page names it.
struct ParameterWords
{
    const char *key;
    QString label;
    QString unit;
};

// The time of capture with its offset from UTC where the camera gave one;
// a time without one is not placed in this machine's zone.
QString CaptureText(const QDateTime &captured)
{
    // The empty text makes FactsBlock drop the line.
    if (!captured.isValid())
        return QString();
    const QString time = GermanLocale().toString(captured, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    // For a time in Qt::LocalTime the abbreviation would be that of the machine writing the
    // report, which says nothing about the camera; hence the bare time there.
    return captured.timeSpec() == Qt::LocalTime ? time
                                                : QStringLiteral("%1 (%2)").arg(time, captured.timeZoneAbbreviation());
}

// The particulars of the camera, as it recorded them; a parameter the
// command line corrected shows the camera's value beside the one used.
QList<Fact> CameraFacts(const CameraParticulars &camera)
{
    QString model = camera.model;
    // The comma is added only after a model, so a camera known by its serial number alone does not
    // start with one.
    if (!camera.serial.isEmpty())
        model += (model.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("Seriennr. %1").arg(camera.serial);
    QString source = QFileInfo(camera.source).fileName();
    if (camera.frames > 1)
        source += QStringLiteral(", Bild %1 von %2").arg(camera.frame).arg(camera.frames);
    QList<Fact> facts{{QStringLiteral("Kamera"), model},
                      {QStringLiteral("Objektiv"), camera.lens},
                      {QStringLiteral("Aufnahme"), CaptureText(camera.captured)},
                      {QStringLiteral("Kameradatei"), source}};
    // Keyed by the names used in kCameraParameterKeys. The loop below follows the order of that
    // list, not of this one, and a parameter without an entry here is left off the page.
    const ParameterWords words[] = {{"emissivity", QStringLiteral("Emissionsgrad"), QString()},
                                    {"distance", QStringLiteral("Abstand"), QStringLiteral(" m")},
                                    {"reflected", QStringLiteral("Reflekt. Temp."), QStringLiteral(" °C")},
                                    {"atmosphere", QStringLiteral("Atmosph. Temp."), QStringLiteral(" °C")},
                                    {"humidity", QStringLiteral("Luftfeuchte"), QStringLiteral(" %")},
                                    {"window", QStringLiteral("IR-Fenster"), QString()},
                                    {"window-temperature", QStringLiteral("Fenstertemp."), QStringLiteral(" °C")}};
    // A value of 1.0 both used and recorded is treated as no window, and every parameter whose
    // name starts with "window" is then left out, its temperature included. The recorded value is
    // tested too, so a window corrected to 1.0 still shows with the camera's value beside it.
    const bool window = camera.used.window != 1.0 || camera.recorded.window != 1.0;
    for (const CameraParameterKey &key : kCameraParameterKeys) {
        const auto word = std::find_if(std::begin(words), std::end(words),
                                       [&](const ParameterWords &w) { return qstrcmp(w.key, key.key) == 0; });
        const QString name = QString::fromLatin1(key.key);
        if (word == std::end(words) || (name.startsWith(u"window") && !window))
            continue;
        // key.value is a pointer to a member, so the same key reads the parameter in use here and
        // the camera's own value from `recorded` below.
        QString value = Number(camera.used.*key.value) + word->unit;
        if (camera.corrected.contains(name))
            value += QStringLiteral(" (korrigiert, Kamera: %1%2)").arg(Number(camera.recorded.*key.value), word->unit);
        facts << Fact{word->label, value};
    }
    return facts;
}

// When a picture was taken, from its camera; invalid without one.
QDateTime Captured(const ReportContext &context, qsizetype index)
{
    // The settings may be fewer than the pictures, or carry no camera; either way the caller gets
    // an invalid time to test instead of a read past the end.
    if (index >= context.settings.size() || !context.settings[index].camera)
        return QDateTime();
    return context.settings[index].camera->captured;
}

// The inspection's date: as given, else the days the pictures were taken,
// else their files' days, each under its own label.
Fact InspectionDate(const ReportContext &context, const QList<PictureFindings> &pictures)
{
    if (!context.particulars.date.isEmpty())
        return {QStringLiteral("Datum"), context.particulars.date};
    // All or nothing: a single picture without a time of capture switches the whole span to the
    // files' days, since one label has to be true of both ends.
    bool allCaptured = true;
    for (qsizetype i = 0; i < pictures.size(); ++i)
        allCaptured = allCaptured && Captured(context, i).isValid();
    QDate first, last;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const QDate day = allCaptured ? Captured(context, i).date() : pictures[i].modified.date();
        if (!day.isValid())
            continue;
        // The validity test comes first because an invalid QDate sorts before every valid one:
        // std::min would keep it for good.
        first = first.isValid() ? std::min(first, day) : day;
        last = last.isValid() ? std::max(last, day) : day;
    }
    const QLocale &german = GermanLocale();
    const QString format = QStringLiteral("dd.MM.yyyy");
    const QString label = allCaptured ? QStringLiteral("Aufnahme") : QStringLiteral("Dateidatum");
    // No usable day at all, for instance with no pictures; the empty value makes the fact
    // disappear from the block.
    if (!first.isValid())
        return {label, QString()};
    // One day stands alone, several give a span: pictures of 3, 4 and 5 May 2021 read "03.05.2021
    // bis 05.05.2021".
    return {label, first == last ? german.toString(first, format)
                                 : QStringLiteral("%1 bis %2").arg(german.toString(first, format),
                                                                   german.toString(last, format))};
}

// Gives the height of wrapped text at the width left beside the label. FactsBlock and NotesBlock
// draw with the same 8 point font, width and wrapping; a change to one of these has to be made in
// all three places.
qreal NoteHeight(const QString &note)
{
    if (note.isEmpty())
        return 0;
    // Measured against the paper's own device, so that the result is in the units the blocks are
    // laid out in rather than those of the screen.
    const QFontMetricsF metrics(ReportPaper::font(8), &ReportPaper::metricsDevice());
    const qreal width = ReportPaper::content().width() - kLabelWidth;
    // The huge height leaves the text free to grow downwards; only the width makes it wrap.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e9), int(Qt::TextWordWrap), note);
    // A line to spare: the PDF may break the words a little differently.
    return bounds.height() + metrics.height() + ReportPaper::mm(1);
}

// The facts two in a row under an optional title, label and value, each
// value whole (FitText), and the note below them across the whole width.
ReportBlock FactsBlock(QList<Fact> facts, QString note, QString title = QString())
{
    // Has to come before the pairing below, which goes by index: a dropped fact lets the following
    // ones move up, so no gap is left in the grid.
    facts.removeIf([](const Fact &fact) { return fact.value.isEmpty(); });
    const qreal column = ReportPaper::content().width() / 2;
    // Fitted once here and reused when drawing, so the row heights match the text that is drawn.
    QList<FittedText> values;
    // Top of each row relative to the first, with the bottom of the last row as a final entry.
    // Five facts make three rows and four entries; with no facts the single 0 remains and last()
    // is still valid.
    QList<qreal> rowTops{0};
    for (qsizetype i = 0; i < facts.size(); ++i) {
        // Prose wraps rather than shrinking far.
        values << FitText(facts[i].value, column - kLabelWidth - ReportPaper::mm(1), 8, false, 7);
        // A row is closed at its right-hand fact, or at the last fact if that stands alone on the
        // left. i - i % 2 is the left one of the pair: for i = 3 it compares facts 3 and 2, for i
        // = 4 as the last of five it compares fact 4 with itself.
        if (i % 2 == 1 || i + 1 == facts.size()) {
            const qreal tallest = std::max(values[i].height(), values[i - i % 2].height());
            rowTops << rowTops.last() + std::max(kFactHeight, tallest + ReportPaper::mm(1));
        }
    }
    const qreal titleHeight = title.isEmpty() ? 0 : ReportPaper::mm(6);
    ReportBlock block;
    const qreal noteHeight = NoteHeight(note);
    // The same three parts, in this order, are what the draw function steps through; it gives the
    // note whatever is left down to the bottom of the area.
    block.headHeight = titleHeight + rowTops.last() + noteHeight;
    block.spaceAfter = ReportPaper::mm(5);
    // The row range is ignored, as the block has no rows: it is all head and is not split between
    // pages.
    block.draw = [facts, values, rowTops, note, title, titleHeight](QPainter &painter, const QRectF &area, int, int) {
        painter.save();
        if (!title.isEmpty()) {
            painter.setFont(ReportPaper::font(9.5, true));
            painter.setPen(ReportPaper::accent());
            painter.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight - ReportPaper::mm(1.5)),
                             int(Qt::AlignLeft | Qt::AlignVCenter), title);
        }
        const qreal column = area.width() / 2;
        const auto drawLabel = [&](const QRectF &line, const QString &label) {
            painter.setFont(ReportPaper::font(7.5, true));
            painter.setPen(ReportPaper::muted());
            painter.drawText(QRectF(line.left(), line.top(), kLabelWidth, line.height()), int(Qt::AlignLeft | Qt::AlignTop),
                             label);
            painter.setPen(ReportPaper::ink());
        };
        const qreal top = area.top() + titleHeight;
        for (qsizetype i = 0; i < facts.size(); ++i) {
            // i % 2 picks the column and i / 2 the row; the entry after the row's top is its
            // bottom, which is why rowTops has one entry more than there are rows.
            const QRectF line(area.left() + qreal(i % 2) * column, top + rowTops[i / 2], column,
                              rowTops[i / 2 + 1] - rowTops[i / 2]);
            drawLabel(line, facts[i].label);
            // The pen is still the ink colour that drawLabel leaves behind; the values set none of
            // their own.
            DrawFitted(painter, line.adjusted(kLabelWidth, 0, 0, 0), values[i], Qt::AlignLeft);
        }
        if (!note.isEmpty()) {
            const QRectF line(area.left(), top + rowTops.last(), area.width(), area.bottom() - top - rowTops.last());
            drawLabel(line, QStringLiteral("Bemerkung"));
            painter.setFont(ReportPaper::font(8));
            painter.drawText(line.adjusted(kLabelWidth, 0, 0, 0), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), note);
        }
        painter.setPen(QPen(ReportPaper::rule(), ReportPaper::mm(0.2)));
        // Drawn 2 mm below the area, within the 5 mm of spaceAfter. A smaller spaceAfter would
        // bring the line into the next block.
        painter.drawLine(QPointF(area.left(), area.bottom() + ReportPaper::mm(2)),
                         QPointF(area.right(), area.bottom() + ReportPaper::mm(2)));
        painter.restore();
    };
    return block;
}

// The head of the front page: the company and its logo, the client and the
// report's number; none when the report names none of them.
QList<ReportBlock> FrontBlocks(const ReportContext &context)
{
    const ReportParticulars &p = context.particulars;
    const QImage logo = context.logo;
    ReportBlock block;
    const qreal logoHeight = ReportPaper::mm(18);
    // An empty list rather than an empty block, so that no spaceAfter pushes the rest of the page
    // down.
    if (logo.isNull() && p.company.isEmpty() && p.client.isEmpty() && p.number.isEmpty())
        return {};
    // As high as the logo or the lines beside it.
    qreal lines = p.company.isEmpty() ? 0 : FitText(p.company, ReportPaper::content().width() / 2, 12, true).height()
                                                + ReportPaper::mm(1);
    for (const QString &line : {p.client, p.number})
        lines += line.isEmpty() ? 0 : FitText(line, ReportPaper::content().width() / 2, 9, false).height();
    // Room for the logo is counted at its full 18 mm, even where its width limits it and it is
    // drawn lower.
    block.headHeight = std::max(logo.isNull() ? 0 : logoHeight, lines);
    block.spaceAfter = ReportPaper::mm(4);
    block.draw = [p, logo, logoHeight](QPainter &painter, const QRectF &area, int, int) {
        painter.save();
        qreal textRight = area.right();
        // The logo is fitted into a box of half the width and 18 mm height. One of 400 × 100
        // pixels would be 72 mm wide at full height; if half the area is less than that, the width
        // decides and the height shrinks with it.
        if (!logo.isNull()) {
            // As high as the block, at most half the width, its proportions kept.
            QSizeF size = QSizeF(logo.size()).scaled(QSizeF(area.width() / 2, logoHeight), Qt::KeepAspectRatio);
            const QRectF place(area.right() - size.width(), area.top(), size.width(), size.height());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(place, logo);
            // Company, client and number are fitted to the width that ends here, 4 mm short of the
            // logo; without a logo they have the whole area.
            textRight = place.left() - ReportPaper::mm(4);
        }
        const qreal width = textRight - area.left();
        qreal top = area.top();
        if (!p.company.isEmpty()) {
            const FittedText company = FitText(p.company, width, 12, true);
            painter.setPen(ReportPaper::accent());
            DrawFitted(painter, QRectF(area.left(), top, width, company.height()), company, Qt::AlignLeft);
            top += company.height() + ReportPaper::mm(1);
        }
        painter.setPen(ReportPaper::ink());
        for (const Fact &fact : {Fact{QStringLiteral("Auftraggeber"), p.client}, Fact{QStringLiteral("Bericht Nr."), p.number}}) {
            if (fact.value.isEmpty())
                continue;
            // Both texts go into one arg call, which replaces them in a single pass, so a "%1"
            // within a client's name stays as it is.
            const FittedText line = FitText(QStringLiteral("%1: %2").arg(fact.label, fact.value), width, 9, false);
            DrawFitted(painter, QRectF(area.left(), top, width, line.height()), line, Qt::AlignLeft);
            top += line.height();
        }
        painter.restore();
    };
    return {block};
}

// Lines for place and date and for the inspector's signature, at the end of
// the front.
ReportBlock SignatureBlock(const ReportParticulars &particulars)
{
    ReportBlock block;
    // Made up of 9 mm of room to sign in, a gap of 1 mm below the line and 5 mm for the caption.
    block.headHeight = ReportPaper::mm(15);
    block.spaceAfter = ReportPaper::mm(3);
    // Copies the name out of the particulars, since the reference may be gone when the block is
    // drawn.
    block.draw = [inspector = particulars.inspector](QPainter &painter, const QRectF &area, int, int) {
        painter.save();
        // Two lines of 42 % each leave 16 % of the width between them.
        const qreal width = area.width() * 0.42;
        const qreal y = area.top() + ReportPaper::mm(9);
        painter.setPen(QPen(ReportPaper::ink(), ReportPaper::mm(0.2)));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.left() + width, y));
        painter.drawLine(QPointF(area.right() - width, y), QPointF(area.right(), y));
        painter.setFont(ReportPaper::font(7.5));
        painter.setPen(ReportPaper::muted());
        // Starts at x = 0 so that it can be shifted under either line; translated() returns a copy
        // and leaves this one in place.
        const QRectF below(0, y + ReportPaper::mm(1), width, ReportPaper::mm(5));
        painter.drawText(below.translated(area.left(), 0), int(Qt::AlignLeft | Qt::AlignTop), QStringLiteral("Ort, Datum"));
        painter.drawText(below.translated(area.right() - width, 0), int(Qt::AlignLeft | Qt::AlignTop),
                         inspector.isEmpty() ? QStringLiteral("Unterschrift Prüfer")
                                             : QStringLiteral("Unterschrift Prüfer (%1)").arg(inspector));
        painter.restore();
    };
    return block;
}

// The thermographer's words on a picture, each labelled and wrapped
// across the width; none where the measurement file has none.
std::optional<ReportBlock> NotesBlock(const PictureNotes &notes)
{
    QList<Fact> parts{{QStringLiteral("Kommentar"), notes.comment},
                      {QStringLiteral("Befund"), notes.finding},
                      {QStringLiteral("Empfehlung"), notes.recommendation}};
    // Dropped before the heights are taken, so that parts and heights share their indices in the
    // draw function.
    parts.removeIf([](const Fact &part) { return part.value.isEmpty(); });
    if (parts.isEmpty())
        return std::nullopt;
    ReportBlock block;
    QList<qreal> heights;
    for (const Fact &part : parts) {
        // The height of a fact's row is the least a part gets, which leaves space for its label as
        // well.
        heights << std::max(NoteHeight(part.value), kFactHeight);
        block.headHeight += heights.last();
    }
    block.spaceAfter = ReportPaper::mm(5);
    block.draw = [parts, heights](QPainter &painter, const QRectF &area, int, int) {
        painter.save();
        qreal top = area.top();
        for (qsizetype i = 0; i < parts.size(); ++i) {
            painter.setFont(ReportPaper::font(7.5, true));
            painter.setPen(ReportPaper::muted());
            painter.drawText(QRectF(area.left(), top, kLabelWidth, heights[i]), int(Qt::AlignLeft | Qt::AlignTop),
                             parts[i].label);
            painter.setFont(ReportPaper::font(8));
            painter.setPen(ReportPaper::ink());
            painter.drawText(QRectF(area.left() + kLabelWidth, top, area.width() - kLabelWidth, heights[i]),
                             int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), parts[i].value);
            top += heights[i];
        }
        painter.restore();
    };
    return block;
}

// A line of text in the content's width.
ReportBlock TextBlock(QString text)
{
    ReportBlock block;
    // Height for one line; the text is drawn without word wrap, so a longer one needs another kind
    // of block.
    block.headHeight = ReportPaper::mm(5);
    block.spaceAfter = ReportPaper::mm(3);
    block.draw = [text](QPainter &painter, const QRectF &area, int, int) {
        painter.save();
        painter.setFont(ReportPaper::font(8));
        painter.setPen(ReportPaper::ink());
        painter.drawText(area, int(Qt::AlignLeft | Qt::AlignVCenter), text);
        painter.restore();
    };
    return block;
}

QString FileName(const PictureFindings &picture)
{
    return QFileInfo(picture.file).fileName();
}

// The picture with the highest temperature of all; -1 when none has one.
qsizetype Hottest(const QList<PictureFindings> &pictures)
{
    qsizetype hottest = -1;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        // Without a single pixel that has a temperature the statistics hold no highest value worth
        // comparing.
        if (pictures[i].whole.withTemperature == 0)
            continue;
        // The first picture with a temperature is taken as it is, later ones must be strictly
        // hotter: of two equally hot pictures the earlier one is named.
        if (hottest < 0 || pictures[i].whole.highest > pictures[hottest].whole.highest)
            hottest = i;
    }
    return hottest;
}

} // namespace

// Puts the blocks in reading order, from the front's head to the signature. firstPages runs
// parallel to the pictures; value() yields 0 for an index it does not have, so a list not yet
// filled gives a page number of 0 instead of a failed access.
QList<ReportBlock> OverviewBlocks(const ReportContext &context, const QList<PictureFindings> &pictures,
                                  const QList<int> &firstPages)
{
    QList<ReportBlock> blocks = FrontBlocks(context);
    blocks << FactsBlock({{QStringLiteral("Objekt"), context.particulars.site},
                          {QStringLiteral("Prüfer"), context.particulars.inspector},
                          InspectionDate(context, pictures),
                          {QStringLiteral("Bilder"), QString::number(pictures.size())},
                          {QStringLiteral("Farbskalen"), ScalesText(context)},
                          {QStringLiteral("Messungen"), QString::number(context.measurements.size())}},
                         context.particulars.note);
    const qsizetype hottest = Hottest(pictures);
    // Left out when no picture has a temperature. The number is counted from 1, as in the "Nr."
    // column below, and the value is written in that picture's own scale.
    if (hottest >= 0) {
        const PictureFindings &hot = pictures[hottest];
        blocks << TextBlock(QStringLiteral("▲ Heißestes Bild: %1 (Nr. %2, Seite %3), Höchstwert %4 bei (%5, %6)")
                                .arg(FileName(hot))
                                .arg(hottest + 1)
                                .arg(firstPages.value(hottest))
                                .arg(TemperatureLabel(hot.whole.highest, PictureContext(context, hottest).scale))
                                .arg(hot.whole.hottest.x())
                                .arg(hot.whole.hottest.y()));
    }
    const auto right = Qt::AlignRight;
    const qsizetype count = context.measurements.size();
    // Spreads the measurements over as many tables as they need. The test for tableIndex 0 makes
    // sure of the first one, with the pictures' own figures, even without measurements. With 12
    // measurements the tables hold 0 to 3, 4 to 10 and 11, the last with six blank columns.
    for (qsizetype start = 0, tableIndex = 0; tableIndex == 0 || start < count; ++tableIndex) {
        const bool first = tableIndex == 0;
        const int values = first ? kValuesBesideFigures : kValuesAlone;
        const qsizetype end = std::min(count, start + values);
        ReportTable table;
        table.title = first ? QStringLiteral("Übersicht") : QStringLiteral("Übersicht der Messwerte");
        table.columns = {{QStringLiteral("Nr."), 9, right}, {QStringLiteral("Datei"), 40}};
        if (first)
            table.columns << ReportTable::Column{QStringLiteral("Seite"), 11, right}
                          << ReportTable::Column{ResultColumnOf(ResultColumnId::Highest).shortHeading, 17, right}
                          << ReportTable::Column{ResultColumnOf(ResultColumnId::Lowest).shortHeading, 17, right}
                          << ReportTable::Column{ResultColumnOf(ResultColumnId::Mean).shortHeading, 17, right};
        for (qsizetype m = start; m < end; ++m)
            table.columns << ReportTable::Column{context.measurements[m].name, 17, right};
        // Keeps the columns as wide as in a full table.
        for (qsizetype m = end - start; m < values; ++m)
            table.columns << ReportTable::Column{QString(), 17, right};
        for (qsizetype i = 0; i < pictures.size(); ++i) {
            const PictureFindings &picture = pictures[i];
            // The reference binds to a member of a temporary, which C++ keeps alive as long as the
            // reference, here to the end of the loop body. Going through a function that returns a
            // reference would lose that.
            const TemperatureScale &scale = PictureContext(context, i).scale;
            ReportTable::Row row;
            // When no picture has a temperature, hottest is -1 and matches no row.
            row.emphasised = i == hottest;
            row.cells << (i == hottest ? QStringLiteral("▲ %1").arg(i + 1) : QString::number(i + 1)) << FileName(picture);
            if (first) {
                ResultSubject whole;
                whole.statistics = &picture.whole;
                row.cells << QString::number(firstPages.value(i));
                for (ResultColumnId id : {ResultColumnId::Highest, ResultColumnId::Lowest, ResultColumnId::Mean})
                    row.cells << ResultCell(id, whole, scale, CellStyle::Report);
            }
            // The picture's results are read with the index of the shared measurements, so each
            // picture must have been measured with that same list. Blank filler columns get no
            // cell, which leaves such a row with fewer cells than the table has columns.
            for (qsizetype m = start; m < end; ++m)
                row.cells << MeasurementValueText(context.measurements[m], picture.measurements[m], scale);
            table.rows << row;
        }
        blocks << TableBlock(table);
        // Must come after the rows, which still read from start; it is also what ends the loop.
        start = end;
    }
    if (const std::optional<ReportTable> classes = ClassCountTable(context, pictures))
        blocks << TableBlock(*classes);
    // Unlike the rows of the overview, which each use their picture's scale, the trend gets the
    // shared one.
    if (context.trend)
        blocks << TrendBlocks(*context.trend, context.measurements, pictures, context.scale);
    blocks << SignatureBlock(context.particulars);
    return blocks;
}

QList<ReportBlock> PicturePageBlocks(const ReportContext &context, const PictureFindings &picture,
                                     const QImage &falseColour, bool isFront)
{
    // The time of capture comes from the camera alone; without one the
    // file's date is given as what it is.
    const std::optional<CameraParticulars> camera =
        context.settings.isEmpty() ? std::nullopt : context.settings.first().camera;
    // With a known time of capture the value is left empty and the fact vanishes here: CameraFacts
    // already gives that time in its own block further down.
    const Fact when = camera && camera->captured.isValid() ? Fact{QStringLiteral("Aufnahme"), QString()}
                                                           : Fact{QStringLiteral("Dateidatum"), DateText(picture.modified)};
    QList<ReportBlock> front = isFront ? FrontBlocks(context) : QList<ReportBlock>();
    // Several of these can be empty, such as site, inspector, date or mask; the rest then close
    // up. The note goes on the front page alone.
    front << FactsBlock({{QStringLiteral("Bild"), FileName(picture)},
                         {QStringLiteral("Objekt"), context.particulars.site},
                         {QStringLiteral("Größe"), QStringLiteral("%1 × %2 Pixel").arg(picture.size.width()).arg(picture.size.height())},
                         {QStringLiteral("Prüfer"), context.particulars.inspector},
                         when,
                         {QStringLiteral("Prüfdatum"), context.particulars.date},
                         {QStringLiteral("Farbskala"), ScaleText(context)},
                         {QStringLiteral("Maske"),
                          context.settings.isEmpty() ? QString() : QFileInfo(context.settings.first().table).fileName()}},
                        isFront ? context.particulars.note : QString());
    if (camera)
        front << FactsBlock(CameraFacts(*camera), QString(), QStringLiteral("Kamera und Aufnahmebedingungen"));
    const ReportBlock table = TableBlock(MeasurementTable(context, picture));
    // The histogram comes first and is there for every picture, so the grid has at least one plot;
    // each line measurement adds its profile.
    QList<Plot> plots{HistogramPlot(picture, context.scale, context.range, context.palette)};
    const QList<Measurement> &measurements = picture.taken.measurements;
    for (qsizetype i = 0; i < measurements.size(); ++i)
        if (measurements[i].kind == MeasurementKind::Line)
            plots << ProfilePlot(measurements[i], picture.measurements[i], context.scale);
    const ReportBlock plotGrid = PlotGridBlock(plots);

    // The findings and the thermographer's words follow the measurements.
    QList<ReportBlock> after{table};
    if (const std::optional<ReportTable> findings = FindingTable(context, picture))
        after << TableBlock(*findings);
    if (const std::optional<ReportBlock> notes = NotesBlock(picture.taken.notes))
        after << *notes;
    after << plotGrid;
    if (isFront)
        after << SignatureBlock(context.particulars);
    // The picture takes what the rest leaves of the page, within bounds.
    qreal rest = 0;
    // Adds up every other block at its full height, tables with all their rows, together with the
    // gaps after them. Blocks added to either list before this point are counted; one added later
    // would make the picture too high for its page.
    for (const QList<ReportBlock> *list : {&front, &after})
        for (const ReportBlock &block : *list)
            rest += block.height(block.rows) + block.spaceAfter;
    // What is left for the image itself, after whatever its block needs besides the image and the
    // gap below it. The result can be negative when tables are long.
    const qreal room = ReportPaper::content().height() - rest - PictureBlockExtra() - kPictureSpace;
    // Between 50 and 70 mm the image takes exactly the room there is, which keeps everything on
    // one sheet. Otherwise the normal bounds hold: room of 60 mm gives 60, 90 gives 90 and 130
    // gives 115. At 40 one sheet is out of reach anyway, so the image gets 70 and the blocks run
    // on to the next page.
    const qreal mostHeight = room >= kLeastPictureHeightOnOnePage && room < kLeastPictureHeight
                                 ? room
                                 : std::clamp(room, kLeastPictureHeight, kMostPictureHeight);
    return front
           + QList<ReportBlock>{PictureBlock(picture, picture.taken.measurements, falseColour, context.scale, context.range,
                                             context.palette, mostHeight)}
           + after;
}

// Returns a copy of the context with the picture's own scale and range, and with its setting as
// the only one, so that settings.first() means this picture. An index without a setting gives the
// shared context unchanged.
ReportContext PictureContext(const ReportContext &context, qsizetype index)
{
    ReportContext own = context;
    if (index < context.settings.size()) {
        // Refers into the context passed in, not into the copy, so replacing the copy's list below
        // does not pull it away.
        const PictureSetting &setting = context.settings[index];
        own.scale = setting.scale;
        own.range = setting.range;
        own.settings = {setting};
    }
    return own;
}

QString ReportTitle(const ReportParticulars &particulars)
{
    return particulars.title.isEmpty() ? QStringLiteral("Thermografie-Prüfbericht") : particulars.title;
}
