/*
 * Measures one picture by counting its grey keys, not by working on temperatures pixel by pixel:
 * geometry picks the pixels, a census counts their keys and the scale turns the counts into
 * statistics. TakeMeasurements does this in two passes, deltas last, since they are worked out
 * from values of the first pass. ClassifyResults must run after it, as it reads those values and
 * writes findings into the same list. Measurements and results are matched by index throughout, so
 * neither list may be reordered between the calls.
 */
#include "measurements/Measuring.h"

#include <QHash>
#include <limits>

namespace {

// A spot's value is its mean, a box's or a line's its highest.
MeasurementResult Found(MeasurementKind kind, Coverage coverage, const KeyCensus &census, const TemperatureScale &scale)
{
    MeasurementResult result;
    result.coverage = coverage;
    result.statistics = ComputeStatistics(census, scale);
    // Without a single temperature the value stays empty, so that a default figure cannot pass for
    // a reading. Deltas and classes built on it are then left out too.
    if (result.statistics.withTemperature > 0)
        result.value = kind == MeasurementKind::Spot ? result.statistics.mean : result.statistics.highest;
    return result;
}

MeasurementResult TakeSpot(const GreyKeys &keys, const Measurement &m, const TemperatureScale &scale)
{
    const SpotPixels spot = PixelsOfSpot(m.at, m.radius, keys.image().size());
    return Found(m.kind, spot.coverage, TakeKeyCensus(keys, spot.spans), scale);
}

MeasurementResult TakeBox(const GreyKeys &keys, const Measurement &m, const TemperatureScale &scale)
{
    const BoxPixels box = PixelsOfBox(m.at, m.size, keys.image().size());
    // A box wholly outside gets an empty census, so it still yields a result with its coverage, no
    // pixels and no value.
    return Found(m.kind, box.coverage, box.inside ? TakeKeyCensus(keys, *box.inside) : KeyCensus{}, scale);
}

MeasurementResult TakeLine(const GreyKeys &keys, const Measurement &m, const TemperatureScale &scale)
{
    const LinePixels line = PixelsOfLine(m.at, m.to, keys.image().size());
    // Each pixel a span of its own keeps the order along the line.
    std::vector<PixelSpan> spans;
    spans.reserve(line.pixels.size());
    for (const QPoint &pixel : line.pixels)
        spans.push_back(PixelSpan{pixel.y(), pixel.x(), 1});
    MeasurementResult result = Found(m.kind, line.coverage, TakeKeyCensus(keys, spans), scale);
    result.profile.reserve(line.pixels.size());
    // Every pixel of the line gets a sample, with NaN where its key has no temperature. Leaving
    // such pixels out would close the gap and hide it from whoever draws the profile.
    for (size_t i = 0; i < line.pixels.size(); ++i) {
        uint16_t key = 0;
        keys.row(line.pixels[i].y(), line.pixels[i].x(), 1, &key);
        const double temperature = scale.has(key) ? scale.reading(key).value : std::numeric_limits<double>::quiet_NaN();
        result.profile.push_back(ProfileSample{line.pixels[i], line.distances[i], temperature});
    }
    return result;
}

// The census of those pixels whose temperature is in the band.
KeyCensus InBandOnly(KeyCensus census, const Measurement &isotherm, const TemperatureScale &scale)
{
    // The census is a copy, so the caller's whole-picture census stays complete for the next
    // isotherm.
    for (int key = 0; key < kKeyCount; ++key)
        if (!InBand(isotherm, scale, key))
            census.counts[size_t(key)] = 0;
    return census;
}

double Percent(int64_t part, int64_t whole)
{
    // 48 of 19200 pixels give 0.25; an empty whole gives 0 instead of a division by zero.
    return whole > 0 ? 100.0 * double(part) / double(whole) : 0.0;
}

MeasurementResult TakeIsotherm(const GreyKeys &keys, const Measurement &m, const QList<Measurement> &measurements,
                               const KeyCensus &whole, const TemperatureScale &scale)
{
    MeasurementResult result;
    result.statistics = ComputeStatistics(InBandOnly(whole, m, scale), scale);
    const QSize size = keys.image().size();
    // Widened before multiplying, so a large picture cannot overflow an int. The whole includes
    // pixels without a temperature.
    result.share = Percent(result.statistics.pixels, int64_t(size.width()) * size.height());
    for (const Measurement &box : measurements) {
        if (box.kind != MeasurementKind::Box)
            continue;
        const BoxPixels pixels = PixelsOfBox(box.at, box.size, size);
        // A box outside the picture adds no part, so there may be fewer parts than boxes; look
        // them up by name, not by position.
        if (!pixels.inside)
            continue;
        IsothermPart part;
        part.box = box.name;
        part.statistics = ComputeStatistics(InBandOnly(TakeKeyCensus(keys, *pixels.inside), m, scale), scale);
        // The share is of the clipped box: if 20 of 50 columns and all 30 rows lie inside, 150
        // marked pixels of 600 make 25 percent.
        part.share = Percent(part.statistics.pixels, int64_t(pixels.inside->width()) * pixels.inside->height());
        result.parts << part;
    }
    return result;
}

} // namespace

bool InBand(const Measurement &isotherm, const TemperatureScale &scale, int key)
{
    if (!scale.has(key))
        return false;
    const double value = scale.reading(key).value;
    // Both ends belong to the band: 20 to 30 takes in 20.0 and 30.0 exactly.
    return value >= isotherm.low && value <= isotherm.high;
}

QList<std::pair<Measurement, MeasurementResult>> IsothermPartRows(const Measurement &isotherm,
                                                                  const MeasurementResult &found)
{
    QList<std::pair<Measurement, MeasurementResult>> rows;
    for (const IsothermPart &part : found.parts) {
        // Each row keeps the isotherm's kind and band under a joined name, so it is written out
        // like any other isotherm, with a share and no value.
        Measurement named = isotherm;
        named.name = QStringLiteral("%1/%2").arg(isotherm.name, part.box);
        MeasurementResult inBox;
        inBox.statistics = part.statistics;
        inBox.share = part.share;
        rows.append({named, inBox});
    }
    return rows;
}

QList<MeasurementResult> TakeMeasurements(const GreyKeys &keys, const QList<Measurement> &measurements,
                                          const TemperatureScale &scale)
{
    QList<MeasurementResult> results(measurements.size());
    // Taken at the first isotherm and reused by later ones; a list without isotherms never pays
    // for it.
    std::optional<KeyCensus> whole;
    QHash<QString, qsizetype> byName;
    for (qsizetype i = 0; i < measurements.size(); ++i) {
        const Measurement &m = measurements[i];
        byName.insert(m.name, i);
        switch (m.kind) {
        case MeasurementKind::Spot:
            results[i] = TakeSpot(keys, m, scale);
            break;
        case MeasurementKind::Box:
            results[i] = TakeBox(keys, m, scale);
            break;
        case MeasurementKind::Line:
            results[i] = TakeLine(keys, m, scale);
            break;
        case MeasurementKind::Delta:
            break;
        case MeasurementKind::Isotherm:
            if (!whole)
                whole = TakeKeyCensus(keys, QRect(QPoint(0, 0), keys.image().size()));
            results[i] = TakeIsotherm(keys, m, measurements, *whole, scale);
            break;
        }
    }
    // A second pass, because a delta may stand in the list before the measurements it names.
    for (qsizetype i = 0; i < measurements.size(); ++i) {
        const Measurement &m = measurements[i];
        if (m.kind != MeasurementKind::Delta)
            continue;
        // An unknown name would look up index 0 and so read the first result, which is why the
        // names must have been checked beforehand.
        const std::optional<double> &a = results[byName.value(m.minuend)].value;
        const std::optional<double> &b = results[byName.value(m.subtrahend)].value;
        // With 65.2 and 41.0 the delta is 24.2; if either side has no value, it has none.
        if (a && b)
            results[i].value = *a - *b;
    }
    return results;
}

void ClassifyResults(const QList<Measurement> &measurements, QList<MeasurementResult> &results,
                     const QString &reference, const SeverityScheme &scheme)
{
    // Stays empty when no reference is named, none matches or the reference has no value. Deltas
    // are still classed then, spots and boxes are not.
    std::optional<double> referenceValue;
    for (qsizetype i = 0; i < measurements.size(); ++i)
        if (!reference.isEmpty() && measurements[i].name == reference)
            referenceValue = results[i].value;
    for (qsizetype i = 0; i < measurements.size(); ++i) {
        const Measurement &m = measurements[i];
        const std::optional<double> &value = results[i].value;
        if (!value)
            continue;
        // A delta is its own excess. A box at 52.5 against a reference of 40.0 has an excess of
        // 12.5. Lines, isotherms and the reference itself get none.
        std::optional<double> excess;
        if (m.kind == MeasurementKind::Delta)
            excess = *value;
        else if ((m.kind == MeasurementKind::Spot || m.kind == MeasurementKind::Box) && referenceValue
                 && m.name != reference)
            excess = *value - *referenceValue;
        // The excess is kept even when it reaches no class, so it can still be shown.
        if (excess)
            results[i].finding = Finding{*excess, ClassOf(scheme, *excess)};
    }
}
