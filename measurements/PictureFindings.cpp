/*
 * Gathers the figures of one picture in a single pass from census to classed measurements. The
 * classing comes last because it needs the values just taken.
 */
#include "measurements/PictureFindings.h"

#include <QFileInfo>

PictureFindings FindInPicture(const QString &file, const GreyKeys &keys, const PictureMeasurements &taken,
                              const SeverityScheme &scheme, const TemperatureScale &scale)
{
    PictureFindings findings;
    findings.file = file;
    findings.size = keys.image().size();
    findings.modified = QFileInfo(file).lastModified();
    // One census serves both the statistics and the histogram counts, so the two agree.
    const KeyCensus census = TakeKeyCensus(keys, QRect(QPoint(0, 0), findings.size));
    findings.whole = ComputeStatistics(census, scale);
    findings.keyCounts = census.counts;
    findings.taken = taken;
    findings.measurements = TakeMeasurements(keys, taken.measurements, scale);
    ClassifyResults(taken.measurements, findings.measurements, taken.reference, scheme);
    return findings;
}
