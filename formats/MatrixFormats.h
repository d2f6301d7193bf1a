#pragma once

#include "formats/MatrixReader.h"
#include "model/Failure.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;

// One format of temperature matrices that import reads: everything the
// tool knows of it, in one row of MatrixFormats().
struct MatrixFormat
{
    QString name;             // as the help and the messages name it
    QStringList extensions;   // lower case, without the dot, the usual ones first
    int extensionsInBrief;    // how many of them the tool's list of commands names
    // Whether a file that starts with these bytes (kMatrixProbeBytes, or
    // the whole file when shorter) is of this format. Null for text, which
    // is known by its extension, and read from any text file whose
    // extension no other format claims.
    bool (*recognises)(QByteArrayView start);
    // What the help says after "name (.ext, ...): ", a line each.
    QStringList help;
    // The matrices of a file that the device holds from its first byte,
    // `name` standing for it; the device stays open while the reader is
    // used. Only a camera's file heeds the corrections. Throws Failure.
    std::unique_ptr<MatrixReader> (*open)(QIODevice &device, const QString &name, const ValueTransform &transform,
                                          const CameraCorrections &corrections);
};

// How many bytes of a file the content tests see.
constexpr qint64 kMatrixProbeBytes = 64 * 1024;

// Every format, in the order the help lists them.
const QList<MatrixFormat> &MatrixFormats();

// The format a file is read as: the one its first bytes say; otherwise,
// for a text file, the one its extension names, text for any other; null
// for a file whose content no format knows that is no text either.
const MatrixFormat *MatrixFormatOf(QByteArrayView start, const QString &name);

// What a file of no known format is refused with.
Failure UnknownMatrixFormat();

// The formats for the import help, one German line each (a format whose
// help takes several lines continues indented).
QStringList MatrixFormatDescriptions();

// The usual extensions, for the tool's list of commands: ".csv, .txt, ...".
QString MatrixExtensionsInBrief();

// The extensions of a camera's files, for the export help: ".jpg, .fff, ...".
QString CameraFileExtensions();
