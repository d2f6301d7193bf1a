#pragma once

#include <QImage>

// A zero-filled picture in memory of the loader's own. Large pictures that
// are about to be written in full are mapped in transparent huge pages and
// populated at once: faulting in 4 KiB pages one by one costs more than
// reading the file on some systems. Pictures with holes (run-length data)
// only take memory where they are drawn. Throws BitmapOutOfMemory.
QImage AllocatePixels(qint64 width, qint64 height, qint64 bytesPerLine, QImage::Format format,
                      bool everyByteWritten);
