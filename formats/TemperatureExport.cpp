#include "formats/TemperatureExport.h"

#include "formats/ExportFormats.h"
#include "formats/StagedFile.h"

void ExportTemperatures(const GreyKeys &keys, const QRect &region, const TemperatureScale &scale,
                        const ExportOptions &options, const QString &path, bool replace)
{
    const ExportFormat &format = ExportFormatOf(path);
    // The writers hand over whole rows or strips to the unbuffered file. A
    // failure leaves nothing: the staged file takes the place of `path`
    // only when complete.
    StagedFile file(path);
    format.write(keys, region, scale, options, file.device());
    file.finish();
    file.publish(replace);
}

void ExportMatrixTemperatures(const TemperatureMatrix &matrix, const QRect &region, const ExportOptions &options,
                              const QString &path, bool replace)
{
    const ExportFormat &format = ExportFormatOf(path);
    StagedFile file(path);
    format.writeValues(matrix, region, options, file.device());
    file.finish();
    file.publish(replace);
}
