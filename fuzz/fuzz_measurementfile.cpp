// Bytes in, as a measurement file's UTF-8 text: the file is read or refused
// with the line it names; a plan that passes its checks gives every
// picture a set of measurements with distinct names, deltas of spots,
// boxes and lines of the set, a reference among them and rising class
// thresholds; and taking the set on a small picture keeps each result
// beside its measurement, an isotherm's share within 0 to 100 %.

#include "fuzz/FuzzSupport.h"
#include "measurements/MeasurementPlan.h"
#include "measurements/MeasurementWords.h"
#include "measurements/Measuring.h"
#include "model/Failure.h"
#include "model/GreyKeys.h"
#include "model/MaskTransfer.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <cstddef>
#include <cstdint>

namespace {

// 12 x 9 pixels whose grey is 7 x + 3 y, grey g read as g degrees below 200.
const GreyKeys &Picture()
{
    static const QImage image = [] {
        QImage picture(12, 9, QImage::Format_Indexed8);
        QList<QRgb> greys;
        for (int grey = 0; grey < 256; ++grey)
            greys << qRgb(grey, grey, grey);
        picture.setColorTable(greys);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 12; ++x)
                picture.setPixel(x, y, uint(7 * x + 3 * y));
        return picture;
    }();
    static const GreyKeys keys(image);
    return keys;
}

const TemperatureScale &Scale()
{
    static const TemperatureScale scale = [] {
        TableTexts texts = DefaultTableTexts();
        for (int grey = 0; grey < 200; ++grey)
            texts[size_t(grey)] = QStringLiteral("%1 °C").arg(grey);
        return TemperatureScale(texts);
    }();
    return scale;
}

QString SetProblem(const PictureMeasurements &taken)
{
    QSet<QString> names;
    QSet<QString> measurable;
    for (const Measurement &m : taken.measurements) {
        if (m.name.isEmpty() || names.contains(m.name))
            return QStringLiteral("name \"%1\" empty or twice").arg(m.name);
        names.insert(m.name);
        if (m.kind == MeasurementKind::Spot || m.kind == MeasurementKind::Box || m.kind == MeasurementKind::Line)
            measurable.insert(m.name);
        if (m.kind == MeasurementKind::Isotherm && !(m.low <= m.high))
            return QStringLiteral("isotherm %1 from %2 to %3").arg(m.name).arg(m.low).arg(m.high);
    }
    for (const Measurement &m : taken.measurements)
        if (m.kind == MeasurementKind::Delta && (!measurable.contains(m.minuend) || !measurable.contains(m.subtrahend)))
            return QStringLiteral("delta %1 of %2 and %3").arg(m.name, m.minuend, m.subtrahend);
    if (!taken.reference.isEmpty() && !measurable.contains(taken.reference))
        return QStringLiteral("reference %1").arg(taken.reference);

    const QList<MeasurementResult> found = TakeMeasurements(Picture(), taken.measurements, Scale());
    if (found.size() != taken.measurements.size())
        return QStringLiteral("%1 results for %2 measurements").arg(found.size()).arg(taken.measurements.size());
    for (const MeasurementResult &result : found)
        if (result.share && !(*result.share >= 0 && *result.share <= 100))
            return QStringLiteral("share %1").arg(*result.share);
    return QString();
}

QString Problem(const QString &text)
{
    MeasurementPlan plan;
    try {
        plan = ParseMeasurementFile(text);
    } catch (const Failure &failure) {
        static const QRegularExpression line(QStringLiteral("^Zeile (\\d+): "));
        const QRegularExpressionMatch match = line.match(failure.message());
        if (!match.hasMatch() || match.captured(1).toLongLong() > text.count(u'\n') + 1)
            return QStringLiteral("refusal \"%1\" names no line of the file").arg(failure.message());
        return QString();
    }
    for (qsizetype i = 1; i < plan.scheme.classes.size(); ++i)
        if (!(plan.scheme.classes[i - 1].from < plan.scheme.classes[i].from))
            return QStringLiteral("class thresholds do not rise");
    try {
        CheckPlan(plan);
    } catch (const Failure &) {
        return QString();
    }
    QString problem = SetProblem(MeasurementsOf(plan, QStringLiteral("kein Abschnitt.bmp")));
    for (const PictureSection &section : plan.sections)
        if (problem.isEmpty())
            problem = SetProblem(MeasurementsOf(plan, section.picture));
    return problem;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    RequireNothingWrong(Problem(QString::fromUtf8(bytes)));
    return 0;
}
