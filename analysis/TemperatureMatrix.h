#pragma once

#include "analysis/FloatRows.h"

#include <cmath>
#include <limits>
#include <memory>

// Whether a matrix value is a temperature: NaN and the infinities are not.
// Written as a comparison, which loops over many values can vectorise.
inline bool HasTemperature(float value)
{
    return std::abs(value) <= std::numeric_limits<float>::max();
}

// One picture's temperatures, row by row from the top, NaN (or another
// value that is not finite) where a pixel has none: a window onto rows that a reader filled (a text file's frames
// share the rows of the file, and a label column is left out by starting
// one column in).
class TemperatureMatrix
{
public:
    TemperatureMatrix() = default;
    TemperatureMatrix(std::shared_ptr<const FloatRows> rows, qint64 firstRow, int height, int firstColumn, int width)
        : m_rows(std::move(rows)), m_firstRow(firstRow), m_height(height), m_firstColumn(firstColumn), m_width(width)
    {
    }
    // All rows of a store that holds exactly the picture.
    explicit TemperatureMatrix(std::shared_ptr<const FloatRows> rows)
        : TemperatureMatrix(rows, 0, int(rows->count()), 0, int(rows->rowLength()))
    {
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    const float *row(int y) const { return m_rows->row(m_firstRow + y) + m_firstColumn; }
    // The bytes of all rows this matrix keeps alive, those it shares with
    // other frames included.
    qint64 storeBytes() const { return m_rows ? m_rows->count() * qint64(m_rows->rowLength()) * qint64(sizeof(float)) : 0; }

private:
    std::shared_ptr<const FloatRows> m_rows;
    qint64 m_firstRow = 0;
    int m_height = 0;
    int m_firstColumn = 0;
    int m_width = 0;
};
