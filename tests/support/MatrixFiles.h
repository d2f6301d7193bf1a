#pragma once

#include "analysis/TemperatureMatrix.h"
#include "analysis/ValueTransform.h"
#include "formats/MatrixReader.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtEndian>
#include <functional>
#include <initializer_list>
#include <limits>
#include <tiffio.h>

// Matrix files for the tests of the readers and of import: their bytes
// made by hand, and what a reader made of them.

inline const float kNaN = std::numeric_limits<float>::quiet_NaN();

using Floats = QList<float>;

Floats ValuesOf(const TemperatureMatrix &matrix);

// Equal value for value within `tolerance`, no temperature (NaN, an
// infinity) only where none is expected.
QString Mismatch(const Floats &actual, const Floats &expected, double tolerance = 0);

// An .npy file: version 1.0 header, the data as given.
QByteArray Npy(const QByteArray &descr, bool fortran, const QByteArray &shape, const QByteArray &data);

template <class T>
QByteArray Samples(std::initializer_list<double> values, bool bigEndian)
{
    QByteArray bytes;
    for (const double value : values) {
        T sample = T(value);
        if (bigEndian)
            sample = qToBigEndian(sample);
        bytes.append(reinterpret_cast<const char *>(&sample), sizeof sample);
    }
    return bytes;
}

struct TiffPage
{
    int width = 3;
    int height = 2;
    int bits = 32;
    int sampleFormat = SAMPLEFORMAT_IEEEFP;
    bool tiled = false;
    int compression = COMPRESSION_NONE;
    QList<double> values;
};
Q_DECLARE_METATYPE(TiffPage)
Q_DECLARE_METATYPE(ValueTransform)

// Writes the pages with libtiff, each as described; false when it fails.
bool WriteTiff(const QString &path, const QList<TiffPage> &pages);

// A little-endian TIFF of float32 written byte by byte, one row a strip:
// its strip arrays may hold fewer entries than the picture has strips
// (`listed`), and a strip may be said to lie elsewhere (`shift` added to
// the last offset). The samples are 1, 2, 3 …, float32 or (`bits` 16)
// unsigned integers.
QByteArray HandMadeTiff(quint32 width, quint32 height, quint32 listed, quint32 shift = 0, quint16 bits = 32);

// Runs `check` on the reader of the bytes opened both ways: written to a
// file named `name` (OpenMatrixFile) and handed over in a buffer under that
// name (OpenMatrixDevice), `how` saying which. A failure to open fails the test.
void ForBothOpenings(const QByteArray &bytes, const QString &name, const ValueTransform &transform,
                     const std::function<void(MatrixReader &reader, const char *how)> &check);

// The message a reader fails with on the bytes opened both ways and their
// first frame read; a test failure when the two differ. Empty when the
// file reads without failure.
QString FailureOfReading(const QByteArray &bytes, const QString &name);
