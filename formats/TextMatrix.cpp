/*
 * Turns delimited text into rows of floats with a width and frame starts. ReadTextMatrix feeds
 * lines to a TextMatrixParser, which looks for a row of numbers, holds it as a candidate until the
 * next non-blank line decides between header and data, then appends rows under the candidate's
 * dialect. While rows come in, the parser only notes labels, numbers in the first column and
 * trailing separators; finish() settles columns and frames from these, since they can be judged
 * only over the whole data.
 */
#include "formats/TextMatrix.h"

#include "analysis/GermanLocale.h"
#include "formats/TextCells.h"
#include "formats/TextLines.h"
#include "model/Failure.h"
#include "model/QuotedText.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

Failure NotANumber(qint64 line, qsizetype column, std::string_view text)
{
    return Failure(QStringLiteral("Zeile %1, Spalte %2: %3 ist keine Zahl")
                       .arg(line)
                       .arg(column + 1)
                       .arg(QuotedText(QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed())));
}

// A row of the data and the line it came from, when it carries a label.
struct LabelledRow
{
    qint64 row;
    qint64 line;
};

class TextMatrixParser
{
public:
    explicit TextMatrixParser(const ValueTransform &transform) : m_transform(transform) {}

    void line(std::string_view text, qint64 number)
    {
        // A blank line is passed over in any state: it neither counts as skipped nor settles a
        // waiting candidate.
        if (text.find_first_not_of(" \t") == std::string_view::npos)
            return;
        if (m_rows) {
            dataRow(text, number);
            return;
        }
        if (m_candidate) {
            // A next line of as many cells starts the data; one with a word
            // among its numbers then fails there, rather than pushing the
            // data's start down unnoticed. So does any other line after a
            // row of numbers, unless that row is plainly a header.
            const qsizetype cells = ParseRow(text, m_candidate->dialect, m_transform, m_scratch.data(), 0).cells;
            if (cells == m_candidate->cells || !isPlainlyHeader(*m_candidate, cells)) {
                startData();
                dataRow(text, number);
                return;
            }
            skipped(m_candidate->number);
            m_candidate.reset();
        }
        ParsedRow row;
        const std::optional<TextDialect> dialect = DialectOfRow(text, m_transform, m_scratch, row);
        // Two values at least: "Offset;0.95" passes DialectOfRow as a row of numbers, but has only
        // one value beside its label, so it is skipped.
        if (dialect && row.valueCells() >= 2)
            m_candidate = Candidate{std::string(text), number, *dialect, row.cells, row.firstCell};
        else
            skipped(number);
    }

    TextMatrix finish()
    {
        // A row of numbers on the last line had no next line to confirm it; it is data.
        if (m_candidate)
            startData();
        if (!m_rows)
            throw Failure(QStringLiteral("Keine Zeile mit Zahlen gefunden"));
        TextMatrix matrix;
        matrix.rows = m_rows;
        // The first column holds labels only if no row has a number there. One number makes it a
        // value column, where a word is then an error, reported at the first row that has one.
        const bool labelColumn = !m_numberInFirstColumn && m_cells >= 2;
        if (!labelColumn && !m_labels.isEmpty())
            throw NotANumber(m_labels.first().line, 0, m_firstLabel);
        matrix.firstColumn = labelColumn ? 1 : 0;
        // A separator after the last value of every row ends the rows; it
        // opens no column.
        const bool trailingSeparator = m_everyRowEndsInSeparator && m_cells - matrix.firstColumn >= 2;
        // With "1;2;3;" on every row m_cells is 4, and the width comes to 4 - 0 - 1 = 3.
        matrix.width = int(m_cells) - matrix.firstColumn - (trailingSeparator ? 1 : 0);
        matrix.firstSkippedLine = m_firstSkipped;
        matrix.lastSkippedLine = m_lastSkipped;
        const qint64 rows = m_rows->count();
        // A label on every row names the rows; labels on only some rows start frames.
        const bool rowNames = m_labels.size() == rows && rows > 1;
        if (labelColumn && !rowNames && !m_labels.isEmpty()) {
            if (m_labels.first().row != 0)
                matrix.frameStarts << 0;
            for (const LabelledRow &label : m_labels)
                matrix.frameStarts << label.row;
        } else {
            matrix.frameStarts << 0;
        }
        const qint64 height = (matrix.frameStarts.size() > 1 ? matrix.frameStarts[1] : rows) - matrix.frameStarts[0];
        // Labels at rows 0, 240 and 480 of 720 give three frames of 240. Where a start at 0 was
        // put in ahead of the first label, frame f belongs to label f - 1, hence the index in the
        // message.
        for (qsizetype f = 1; f < matrix.frameStarts.size(); ++f) {
            const qint64 end = f + 1 < matrix.frameStarts.size() ? matrix.frameStarts[f + 1] : rows;
            if (end - matrix.frameStarts[f] != height)
                throw Failure(QStringLiteral("Zeile %1: Bild %2 hat %3, Bild 1 hat %4")
                                  .arg(m_labels[m_labels.first().row == 0 ? f : f - 1].line)
                                  .arg(f + 1)
                                  .arg(Counted(end - matrix.frameStarts[f], QStringLiteral("Zeile"), QStringLiteral("Zeilen")))
                                  .arg(height));
        }
        if (height > std::numeric_limits<int>::max())
            throw Failure(QStringLiteral("Zu viele Zeilen für ein Bild"));
        matrix.frameHeight = int(height);
        return matrix;
    }

private:
    struct Candidate
    {
        // A copy, because the line passed in lies in a buffer that reading the next line may
        // overwrite.
        std::string text;
        qint64 number;
        TextDialect dialect;
        qsizetype cells;
        CellKind firstCell;
    };

    void skipped(qint64 number)
    {
        if (m_firstSkipped == 0)
            m_firstSkipped = number;
        m_lastSkipped = number;
    }

    // Whether a row of numbers followed by a row of `nextCells` cells is a
    // header: it starts with a word, or it numbers the columns 1, 2, 3 …
    // (or from 0) across the data, an empty corner cell before them and an
    // empty cell after them allowed.
    bool isPlainlyHeader(const Candidate &candidate, qsizetype nextCells)
    {
        if (candidate.firstCell == CellKind::Text)
            return true;
        // Read again with a default transform, not the caller's, as the test is on the numbers
        // written. This overwrites m_scratch, whose contents nothing keeps between lines.
        m_scratch.resize(size_t(candidate.cells));
        ParseRow(candidate.text, candidate.dialect, ValueTransform{}, m_scratch.data(), candidate.cells);
        qsizetype begin = 0, end = candidate.cells;
        if (std::isnan(m_scratch[size_t(begin)]))
            ++begin;
        if (end > begin && std::isnan(m_scratch[size_t(end - 1)]))
            --end;
        const qsizetype numbers = end - begin;
        // "1;2;3" above "20;21;22;23" has 3 numbers for 4 cells, within the two cells of slack for
        // a label and a trailing empty cell.
        if (numbers < 2 || numbers < nextCells - 2 || numbers > nextCells)
            return false;
        const float first = m_scratch[size_t(begin)];
        if (first != 0 && first != 1)
            return false;
        for (qsizetype i = begin; i < end; ++i) {
            if (m_scratch[size_t(i)] != first + float(i - begin))
                return false;
        }
        return true;
    }

    // Whether the row's last cell follows a separator at the line's end.
    bool endsInSeparator(std::string_view text) const
    {
        // A tab that separates cells must not be trimmed here. Runs of spaces never count, since
        // CellScanner drops blanks at the line's end without opening a cell.
        const size_t last = text.find_last_not_of(m_dialect.separator == '\t' ? " " : " \t");
        return m_dialect.separator != ' ' && last != std::string_view::npos && text[last] == m_dialect.separator;
    }

    void startData()
    {
        if (m_candidate->cells > std::numeric_limits<int>::max())
            throw Failure(QStringLiteral("Zeile %1: zu viele Werte für ein Bild").arg(m_candidate->number));
        m_dialect = m_candidate->dialect;
        m_cells = m_candidate->cells;
        m_rows = std::make_shared<FloatRows>(m_cells);
        // Moved out before the reset, because dataRow() takes only a view of the text.
        const Candidate first = std::move(*m_candidate);
        m_candidate.reset();
        dataRow(first.text, first.number);
    }

    void dataRow(std::string_view text, qint64 number)
    {
        // ParseRow stores at most m_cells values but counts all cells, so a longer row does not
        // write past its own and fails on the count below.
        const ParsedRow row = ParseRow(text, m_dialect, m_transform, m_rows->append(), m_cells);
        if (row.textColumn >= 0)
            throw NotANumber(number, row.textColumn, row.text);
        if (row.cells != m_cells)
            throw Failure(QStringLiteral("Zeile %1 hat %2, die Zeilen davor %3")
                              .arg(number)
                              .arg(Counted(row.cells, QStringLiteral("Wert"), QStringLiteral("Werte")))
                              .arg(m_cells));
        m_everyRowEndsInSeparator = m_everyRowEndsInSeparator && endsInSeparator(text);
        if (row.firstCell == CellKind::Number)
            m_numberInFirstColumn = true;
        if (row.firstCell == CellKind::Text) {
            if (m_labels.isEmpty())
                m_firstLabel = std::string(row.firstText);
            // The row was appended above and is already in the count, so its index is one less.
            m_labels.append(LabelledRow{m_rows->count() - 1, number});
        }
    }

    ValueTransform m_transform;
    std::vector<float> m_scratch;
    std::optional<Candidate> m_candidate;
    // Null until startData(); line() and finish() take it as the sign that the data has begun.
    std::shared_ptr<FloatRows> m_rows;
    TextDialect m_dialect;
    qsizetype m_cells = 0;
    bool m_numberInFirstColumn = false;
    bool m_everyRowEndsInSeparator = true;
    qint64 m_firstSkipped = 0;
    qint64 m_lastSkipped = 0;
    QList<LabelledRow> m_labels;
    std::string m_firstLabel;
};

} // namespace

QString SkippedLinesNote(const TextMatrix &matrix)
{
    // Line numbers start at 1, so 0 means that no line was skipped.
    if (matrix.firstSkippedLine == 0)
        return QString();
    if (matrix.firstSkippedLine == matrix.lastSkippedLine)
        return QStringLiteral("Zeile %1 als Kopf übersprungen").arg(matrix.firstSkippedLine);
    return QStringLiteral("Zeilen %1 bis %2 als Kopf übersprungen").arg(matrix.firstSkippedLine).arg(matrix.lastSkippedLine);
}

TextMatrix ReadTextMatrix(QIODevice &device, const ValueTransform &transform)
{
    TextLines lines(device);
    TextMatrixParser parser(transform);
    std::string_view line;
    while (lines.next(line))
        parser.line(line, lines.number());
    return parser.finish();
}
