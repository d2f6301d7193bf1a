#pragma once

#include "measurements/Measurement.h"
#include "analysis/Palette.h"
#include "measurements/PictureFindings.h"
#include "report/ReportFlow.h"
#include "report/ReportTrend.h"
#include "analysis/TemperatureRange.h"
#include "analysis/TemperatureScale.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

// What the user tells a report about the inspection; each may be empty.
struct ReportParticulars
{
    QString title;
    QString site;
    QString inspector;
    QString date;   // replaces the pictures' file dates
    QString note;
};

// What every page of one report shares.
struct ReportContext
{
    ReportParticulars particulars;
    TemperatureScale scale;
    TemperatureRange range;   // the one scale of all pages
    Palette palette = Palette::Iron;
    QList<Measurement> measurements;   // those of every picture, first in each: the overview's columns
    QString creator;          // program and version, for the footer
    QDateTime created;
    SeverityScheme scheme;    // the classes of the findings
    std::optional<ReportTrend> trend;   // where the pictures are frames of one sequence
};

// The content of the overview that opens a report of several pictures:
// the particulars and one line for each picture, the hottest marked.
// `firstPages` holds each picture's first page number.
QList<ReportBlock> OverviewBlocks(const ReportContext &context, const QList<PictureFindings> &pictures,
                                  const QList<int> &firstPages);

// The content of a picture's pages. `falseColour` may be null for counting
// the pages; the note stands on the first page of the report.
QList<ReportBlock> PicturePageBlocks(const ReportContext &context, const PictureFindings &picture,
                                     const QImage &falseColour, bool withNote);
