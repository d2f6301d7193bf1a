#pragma once

#include "measurements/Measurement.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <optional>

// A class of findings by their excess temperature ΔT: a delta's value, or
// a spot's or box's value less the reference's. A class holds ΔT from its
// threshold (inclusive) up to the next class's (exclusive); below the
// first threshold there is no finding.
struct SeverityClass
{
    double from = 0;   // in the difference's unit, K for °C
    QString name;      // "1"
    QString action;    // what the client is to do: "sofort instand setzen"
};

struct SeverityScheme
{
    QList<SeverityClass> classes;   // by their thresholds, lowest first
};

// The classes of electrical practice: ΔT from 1 K below 4 K, possible
// deficiency, investigate; from 4 K below 15 K, repair as time permits;
// from 15 K, repair immediately.
const SeverityScheme &DefaultSeverityScheme();

// The class ΔT falls in, by its place in the scheme; none below the first.
std::optional<qsizetype> ClassOf(const SeverityScheme &scheme, double excess);

// A class's colour: yellow for the lowest of the scheme to red for the highest.
QRgb ClassColour(const SeverityScheme &scheme, qsizetype index);

// The ΔT range of a class, German: "1 K bis unter 4 K", "ab 15 K".
QString ClassRangeText(const SeverityScheme &scheme, qsizetype index, const QString &unit);

// Where no class begins yet: "unter 1 K".
QString BelowClassesText(const SeverityScheme &scheme, const QString &unit);

// What classing makes of a measurement's result.
struct Finding
{
    double excess = 0;                 // ΔT
    std::optional<qsizetype> severity; // the class; none below the first threshold
};
