#pragma once

#include "analysis/ValueTransform.h"

#include <QtGlobal>
#include <optional>
#include <string_view>
#include <vector>

// The cells of one line of a text matrix.

// What separates the cells of a line: ',', ';', '\t', or ' ' for runs of
// spaces and tabs. A decimal comma is read wherever the separator is not
// a comma, and in quoted cells always; "." is read everywhere.
struct TextDialect
{
    char separator = ',';
};

enum class CellKind : quint8 {
    Number,   // a finite number
    Empty,    // empty, NaN or infinite: no temperature
    Text,     // anything else
};

struct ParsedRow
{
    qsizetype cells = 0;
    qsizetype numbers = 0;        // the cells that hold a temperature
    CellKind firstCell = CellKind::Empty;
    std::string_view firstText;   // the first cell when it is text
    qsizetype textColumn = -1;    // the first cell after the first that is text (from 0), -1 for none
    std::string_view text;        // that cell

    // Every cell but the first a number or empty, at least one a
    // temperature (a number beyond a float's reach, like 1e61, is none).
    bool isNumeric() const { return textColumn < 0 && numbers > 0; }
    // The cells that hold values: all, less a first cell of text.
    qsizetype valueCells() const { return firstCell == CellKind::Text ? cells - 1 : cells; }
};

// Reads the cells of a line: into `values` the temperature of each of the
// first `capacity` cells, NaN for a cell without one (text included), and
// counts every cell. Numbers may have a sign, a decimal part and an
// exponent (2.522260e+01); spaces around a cell and quotes around it are
// not part of it.
ParsedRow ParseRow(std::string_view line, TextDialect dialect, const ValueTransform &transform, float *values,
                   qsizetype capacity);

// The dialect under which a line is a row of numbers (ParsedRow::isNumeric):
// the first of tab, semicolon and comma that the line holds, then runs of
// spaces. `scratch` is room for the values.
std::optional<TextDialect> DialectOfRow(std::string_view line, const ValueTransform &transform,
                                        std::vector<float> &scratch, ParsedRow &row);
