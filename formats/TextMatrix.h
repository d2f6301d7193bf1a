#pragma once

#include "analysis/TemperatureMatrix.h"
#include "analysis/ValueTransform.h"

#include <QList>
#include <QString>
#include <memory>

class QIODevice;

// The temperatures of a text file: one picture row per line, the cells
// separated by commas, semicolons, tabs or runs of spaces (TextCells.h).
//
// Lines before the first row of numbers are a header and skipped: the
// first row is the first line of at least two value cells (a first cell of
// text does not count), every cell but the first a number or empty and at
// least one a temperature (a number beyond a float's reach is none). A
// row of numbers whose next line has another number of cells is data all
// the same (and the next line fails), unless it is plainly a header: it
// starts with a word, or it numbers the columns 1, 2, 3 … across the data.
// Blank lines are skipped everywhere. A separator after the last cell of
// every row opens no column. A first column that holds no number
// on any row is a label column and left out; a row whose label is not
// empty starts a new frame, unless every row has one (then they name rows).
struct TextMatrix
{
    std::shared_ptr<const FloatRows> rows;
    int firstColumn = 0;   // 1 when a label column is left out
    int width = 0;
    int frameHeight = 0;
    QList<qint64> frameStarts;   // the first row of each frame
    qint64 firstSkippedLine = 0;   // the header's lines (blank ones aside), 0 for none
    qint64 lastSkippedLine = 0;

    int frameCount() const { return int(frameStarts.size()); }
    TemperatureMatrix frame(int index) const
    {
        return TemperatureMatrix(rows, frameStarts[index], frameHeight, firstColumn, width);
    }
};

// Throws Failure naming the line (and column) for rows of different
// length, a cell that is not a number, frames of different height, or a
// file without a row of numbers.
TextMatrix ReadTextMatrix(QIODevice &device, const ValueTransform &transform);

// The header lines the matrix left out, in German for the import's
// summary ("Zeilen 1 bis 4 als Kopf übersprungen"); empty for none.
QString SkippedLinesNote(const TextMatrix &matrix);
