#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// The bitmap conformance corpus: a file of every form a user meets, and
// hostile files, each with what a reader should make of it.
namespace BmpCorpus {

enum class Outcome {
    Picture,     // loads, showing `expected`
    Invalid,     // no bitmap: bad signature or a header no bitmap can have
    Truncated,   // the file ends before the data its header declares
    TooLarge,    // a sound file whose picture needs more memory than is sensible
};

struct CorpusFile
{
    QString name;          // also the file name without ".bmp"
    QByteArray bytes;
    Outcome outcome = Outcome::Picture;
    QImage expected;       // Format_ARGB32, for Outcome::Picture
    int bitsPerPixel = 0;  // as the header declares it
    bool bitFields = false; // pixels described by bit masks (compression 3 or 6)
};

// Every form: 1, 4, 8 bits with grey and colour palettes, 16 bits (5-5-5,
// 5-6-5), 24 and 32 bits with and without bit fields, alpha, RLE4 and
// RLE8, top-down and bottom-up rows, 12-byte, 40-byte, V4 and V5 headers,
// odd widths, 1 × 1 and 1 × N.
QList<CorpusFile> ConformanceFiles();

// Broken and hostile files: bad signatures, impossible sizes and codes,
// truncations, runs past the picture, tiny files claiming huge pictures.
QList<CorpusFile> HostileFiles();

} // namespace BmpCorpus
