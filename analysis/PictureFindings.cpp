/*
 * Gathers the findings of one picture and the temperature range that several pictures share. One
 * census of the whole picture serves both the statistics and the key counts, so the keys are not
 * counted twice for them.
 */
#include "analysis/PictureFindings.h"

#include <QFileInfo>
#include <algorithm>

PictureFindings FindInPicture(const QString &file, const GreyKeys &keys, const QList<Measurement> &measurements,
                              const TemperatureScale &scale)
{
    PictureFindings findings;
    findings.file = file;
    findings.size = keys.image().size();
    findings.modified = QFileInfo(file).lastModified();
    const KeyCensus census = TakeKeyCensus(keys, QRect(QPoint(0, 0), findings.size));
    findings.whole = ComputeStatistics(census, scale);
    findings.keyCounts = census.counts;
    findings.measurements = TakeMeasurements(keys, measurements, scale);
    return findings;
}

std::optional<TemperatureRange> CommonRange(const QList<PictureFindings> &pictures)
{
    std::optional<TemperatureRange> range;
    for (const PictureFindings &picture : pictures) {
        // RangeOf needs statistics with a temperature, so pictures without one are passed over; if
        // none has any, the result stays empty.
        if (picture.whole.withTemperature == 0)
            continue;
        // The first picture starts the range, so no zero default gets in: 20 to 30 and 25 to 41
        // give 20 to 41.
        if (!range)
            range = RangeOf(picture.whole);
        range->lowest = std::min(range->lowest, picture.whole.lowest);
        range->highest = std::max(range->highest, picture.whole.highest);
    }
    return range;
}
