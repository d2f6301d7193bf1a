#pragma once

#include "formats/TemperatureExport.h"

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// One format that export writes: everything the tool knows of it, in one
// row of ExportFormats().
struct ExportFormat
{
    QStringList extensions;   // lower case, without the dot, the usual one first
    QString help;             // what the export help says of it, in brackets
    // The false-colour picture: drawn with its labels, which need the
    // toolkit's graphical part for its fonts, and the one format that
    // --min/--max shape.
    bool drawsText;
    // Writes the temperatures of the region to the device. Throws Failure.
    void (*write)(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale,
                  const ExportOptions &options, QIODevice &device);
    // The same for temperatures at hand, each written exactly as its float.
    void (*writeValues)(const TemperatureMatrix &matrix, const QRect &region, const ExportOptions &options,
                        QIODevice &device);
};

// Every format, in the order the help lists them.
const QList<ExportFormat> &ExportFormats();

// The format an output file's extension asks for; throws Failure for any
// other extension.
const ExportFormat &ExportFormatOf(const QString &path);

// For the export help: ".csv, .tsv (Text), .npy (NumPy), ..." (formats of
// one help share the brackets).
QString ExportFormatsHelp();

// The usual extensions, for the tool's list of commands: ".csv, ... oder .png".
QString ExportExtensionsInBrief();

// The usual extensions of the formats that draw text: ".png".
QString PictureExtensions();
