#include "formats/TextCells.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <charconv>
#include <cstring>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

const char *SkipBlanks(const char *p, const char *end)
{
    while (p != end && IsBlank(*p))
        ++p;
    return p;
}

// A number filling [begin, end) exactly, a leading "+" allowed.
bool ReadNumber(const char *begin, const char *end, double &value)
{
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin == end || *begin == '+' || *begin == '-')
            return false;
    }
    const std::from_chars_result result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// A number with one decimal comma filling [begin, end): read once, from a
// copy with a point in its place; a "." as well makes it no number.
bool ReadDecimalComma(const char *begin, const char *end, double &value)
{
    constexpr qsizetype kLongestNumber = 64;
    if (end - begin > kLongestNumber)
        return false;
    char copy[kLongestNumber];
    bool comma = false;
    for (qsizetype i = 0; i < end - begin; ++i) {
        char c = begin[i];
        if (c == '.' || (c == ',' && comma))
            return false;
        if (c == ',') {
            comma = true;
            c = '.';
        }
        copy[i] = c;
    }
    return ReadNumber(copy, copy + (end - begin), value);
}

// A trimmed cell's kind and number; `decimalComma` lets "," stand for ".".
CellKind ClassifyCell(const char *begin, const char *end, bool decimalComma, double &value)
{
    if (begin == end)
        return CellKind::Empty;
    // No number holds a comma: a cell with one is read only as a decimal comma.
    const bool comma = decimalComma && std::find(begin, end, ',') != end;
    if (comma ? !ReadDecimalComma(begin, end, value) : !ReadNumber(begin, end, value))
        return CellKind::Text;
    return std::isfinite(value) ? CellKind::Number : CellKind::Empty;
}

// Walks the cells of one line.
class CellScanner
{
public:
    CellScanner(std::string_view line, char separator)
        : m_p(line.data()), m_end(line.data() + line.size()), m_separator(separator), m_runs(separator == ' ')
    {
    }

    // Whether a line of runs of spaces has no cell at all.
    bool blank() const { return m_runs && SkipBlanks(m_p, m_end) == m_end; }

    // Reads the next cell; returns its text (untrimmed) and kind.
    std::string_view next(CellKind &kind, double &value)
    {
        m_p = skipPadding(m_p);
        const char *const start = m_p;
        if (m_separator != ',' && m_p != m_end && *m_p != '"') {
            // A cell with a decimal comma is read once, not first up to its comma.
            const char *const cellEnd = m_runs ? std::find_if(m_p, m_end, IsBlank) : std::find(m_p, m_end, m_separator);
            if (std::find(m_p, cellEnd, ',') != cellEnd) {
                kind = ClassifyCell(m_p, trimEnd(m_p, cellEnd), true, value);
                m_p = cellEnd;
                return std::string_view(start, size_t(cellEnd - start));
            }
        }
        // The common case first: a number right up to the cell's end.
        const char *numberStart = m_p != m_end && *m_p == '+' ? m_p + 1 : m_p;
        const std::from_chars_result fast = std::from_chars(numberStart, m_end, value);
        const char *after = nullptr;
        // A quoted cell's closing quote; m_end when the cell is not quoted
        // or the quote never closes.
        const char *const close = m_p != m_end && *m_p == '"' ? std::find(m_p + 1, m_end, '"') : m_end;
        if (fast.ec == std::errc() && !(numberStart != m_p && *numberStart == '-') && endsCell(fast.ptr, after)) {
            kind = std::isfinite(value) ? CellKind::Number : CellKind::Empty;
        } else if (close != m_end && endsCell(close + 1, after)) {
            kind = ClassifyCell(SkipBlanks(m_p + 1, close), trimEnd(m_p + 1, close), true, value);
        } else {
            after = m_runs ? std::find_if(m_p, m_end, IsBlank) : std::find(m_p, m_end, m_separator);
            kind = ClassifyCell(m_p, trimEnd(m_p, after), m_separator != ',', value);
        }
        m_p = after;
        return std::string_view(start, size_t(after - start));
    }

    // Moves past the cell just read; false when it was the last.
    bool advance()
    {
        if (m_runs) {
            m_p = SkipBlanks(m_p, m_end);
            return m_p != m_end;
        }
        if (m_p == m_end)
            return false;
        ++m_p;   // the separator
        return true;
    }

private:
    // Spaces around a cell are not part of it; nor are tabs unless they
    // separate cells.
    const char *skipPadding(const char *p) const
    {
        while (p != m_end && (*p == ' ' || (*p == '\t' && m_separator != '\t')))
            ++p;
        return p;
    }
    const char *trimEnd(const char *begin, const char *end) const
    {
        while (end != begin && (end[-1] == ' ' || (end[-1] == '\t' && m_separator != '\t')))
            --end;
        return end;
    }
    // Whether the cell's content ends at `p`: only padding follows before
    // the separator or the line's end. `after` is where the cell ends.
    bool endsCell(const char *p, const char *&after) const
    {
        if (m_runs) {
            after = p;
            return p == m_end || IsBlank(*p);
        }
        after = skipPadding(p);
        return after == m_end || *after == m_separator;
    }

    const char *m_p;
    const char *const m_end;
    const char m_separator;
    const bool m_runs;
};

} // namespace

ParsedRow ParseRow(std::string_view line, TextDialect dialect, const ValueTransform &transform, float *values,
                   qsizetype capacity)
{
    ParsedRow row;
    CellScanner cells(line, dialect.separator);
    if (cells.blank())
        return row;
    do {
        CellKind kind = CellKind::Text;
        double value = 0;
        const std::string_view text = cells.next(kind, value);
        if (row.cells == 0) {
            row.firstCell = kind;
            if (kind == CellKind::Text)
                row.firstText = text;
        } else if (kind == CellKind::Text && row.textColumn < 0) {
            row.textColumn = row.cells;
            row.text = text;
        }
        // A number beyond a float's reach is no temperature, and a row of
        // only such numbers is no row of temperatures.
        const float temperature = kind == CellKind::Number ? transform(value) : std::numeric_limits<float>::quiet_NaN();
        if (row.cells < capacity)
            values[row.cells] = temperature;
        row.numbers += !std::isnan(temperature);
        ++row.cells;
    } while (cells.advance());
    return row;
}

std::optional<TextDialect> DialectOfRow(std::string_view line, const ValueTransform &transform,
                                        std::vector<float> &scratch, ParsedRow &row)
{
    scratch.resize(line.size() + 1);
    for (const char separator : {'\t', ';', ',', ' '}) {
        if (separator != ' ' && line.find(separator) == std::string_view::npos)
            continue;
        row = ParseRow(line, TextDialect{separator}, transform, scratch.data(), qsizetype(scratch.size()));
        if (row.isNumeric())
            return TextDialect{separator};
    }
    return std::nullopt;
}
