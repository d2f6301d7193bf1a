#include "analysis/FloatRows.h"

#include <algorithm>

FloatRows::FloatRows(qsizetype rowLength, qint64 rowsPerBlock)
    : m_rowLength(std::max<qsizetype>(rowLength, 1)),
      m_rowsPerBlock(rowsPerBlock > 0 ? rowsPerBlock : std::max<qint64>(1, (qint64(1) << 18) / m_rowLength))
{
}

float *FloatRows::append(qint64 rows)
{
    const qint64 inBlock = m_count % m_rowsPerBlock;
    Q_ASSERT(inBlock + rows <= m_rowsPerBlock);
    // new[] without () leaves the floats uninitialised: no page is touched
    // before its row is written.
    if (inBlock == 0) {
        m_owned.emplace_back(new float[size_t(m_rowsPerBlock * m_rowLength)]);
        m_blocks.push_back(m_owned.back().get());
    }
    float *first = row(m_count);
    m_count += rows;
    return first;
}

void FloatRows::appendBlock(const float *first, qint64 rows, std::shared_ptr<const void> keeper)
{
    Q_ASSERT(m_count % m_rowsPerBlock == 0 && rows <= m_rowsPerBlock);
    // Only read through row() const.
    m_blocks.push_back(const_cast<float *>(first));
    m_kept.push_back(std::move(keeper));
    m_count += rows;
}
