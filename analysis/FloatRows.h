#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

// Rows of floats of one length, added one at a time and never moved. They
// lie in blocks, so that a matrix of unknown height grows without the
// copies (and the doubled memory) of an array that grows; a matrix whose
// height is known up front takes one block, its rows contiguous. Memory
// is taken from the system only as rows are written. A block may also be
// rows that lie elsewhere (a mapped file) and are only read.
class FloatRows
{
public:
    // rowsPerBlock 0: blocks of about 1 MiB.
    explicit FloatRows(qsizetype rowLength, qint64 rowsPerBlock = 0);

    qsizetype rowLength() const { return m_rowLength; }
    qint64 count() const { return m_count; }

    // Room for the next `rows` rows, contiguous and uninitialised. They
    // must fit into the block the last row left off in: one row always
    // does, and so do all rows of a matrix that takes one block.
    float *append(qint64 rows = 1);
    // A whole block of `rows` consecutive rows that `keeper` keeps in
    // memory; only the last block may hold fewer than rowsPerBlock.
    void appendBlock(const float *first, qint64 rows, std::shared_ptr<const void> keeper);

    float *row(qint64 y) { return m_blocks[size_t(y / m_rowsPerBlock)] + (y % m_rowsPerBlock) * m_rowLength; }
    const float *row(qint64 y) const
    {
        return m_blocks[size_t(y / m_rowsPerBlock)] + (y % m_rowsPerBlock) * m_rowLength;
    }

private:
    qsizetype m_rowLength;
    qint64 m_rowsPerBlock;
    qint64 m_count = 0;
    std::vector<float *> m_blocks;
    std::vector<std::unique_ptr<float[]>> m_owned;
    std::vector<std::shared_ptr<const void>> m_kept;
};
