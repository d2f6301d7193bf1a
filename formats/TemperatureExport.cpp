#include "formats/TemperatureExport.h"

#include "formats/ExportFormats.h"
#include "model/IoFailure.h"

#include <QSaveFile>

void ExportTemperatures(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale,
                        const ExportOptions &options, const QString &path)
{
    const ExportFormat &format = ExportFormatOf(path);
    QSaveFile file(path);
    // The writers hand over whole rows or strips; a buffer between them and
    // the file would only copy every byte once more. A failure leaves
    // nothing: the file replaces `path` only when committed.
    RequireIoSuccess([&file] { return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); });
    format.write(keys, region, scale, options, file);
    RequireIoSuccess([&file] { return file.commit(); });
}
