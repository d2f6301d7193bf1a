#include "analysis/FloatRows.h"

#include <algorithm>

FloatRows::FloatRows(qsizetype rowLength, qint64 rowsPerBlock)
    : m_rowLength(std::max<qsizetype>(rowLength, 1)),
      m_rowsPerBlock(rowsPerBlock > 0 ? rowsPerBlock : std::max<qint64>(1, (qint64(1) << 20) / m_rowLength))
{
}

float *FloatRows::append(qint64 rows)
{
    const qint64 inBlock = m_count % m_rowsPerBlock;
    Q_ASSERT(inBlock + rows <= m_rowsPerBlock);
    // new[] without () leaves the floats uninitialised: no page is touched
    // before its row is written.
    if (inBlock == 0)
        m_blocks.emplace_back(new float[size_t(m_rowsPerBlock * m_rowLength)]);
    float *first = row(m_count);
    m_count += rows;
    return first;
}
