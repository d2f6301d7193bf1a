#pragma once

#include <QByteArrayView>
#include <QtGlobal>

class QImage;

// Run-length encoded 4- and 8-bit pixel data (bottom-up rows).
//
// Pixels that no run reaches (skipped by a delta, an end of line or the
// end of the bitmap) keep colour index 0. Runs and deltas that go past the
// right or the top edge are clipped: their pixels outside the picture are
// dropped and decoding goes on.
//
// The data is complete when it reaches the end-of-bitmap code, or when it
// runs out after the last row has been filled or left.
bool RleDataComplete(QByteArrayView data, qint64 width, qint64 height, bool fourBit);

// Decodes into an Indexed8 picture of the given size whose pixels are all
// 0. Call only with data RleDataComplete accepted.
void DecodeRle(QByteArrayView data, bool fourBit, QImage &image);

// The most bytes of encoded data worth reading for a picture of this size:
// twice the pixels (runs of single pixels) plus an escape code per row.
qint64 RleDataLimit(qint64 width, qint64 height);
