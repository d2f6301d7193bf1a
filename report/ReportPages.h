#pragma once

#include "measurements/Measurement.h"
#include "analysis/Palette.h"
#include "measurements/PictureFindings.h"
#include "report/ReportFlow.h"
#include "report/ReportTrend.h"
#include "analysis/TemperatureRange.h"
#include "analysis/TemperatureScale.h"
#include "formats/CameraSidecar.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

// What the user tells a report about the inspection; each may be empty.
struct ReportParticulars
{
    QString title;
    QString site;
    QString inspector;
    QString date;   // of the inspection, in place of the days the pictures were taken
    QString note;
    QString client;
    QString number;   // the report's
    QString company;  // who reports
};

// What is a picture's own in a report besides its figures.
struct PictureSetting
{
    TemperatureScale scale;   // its table
    QString table;            // the table's file
    TemperatureRange range;   // the ends of its colour scale
    std::optional<CameraParticulars> camera;   // from the sidecar beside it
};

// What every page of one report shares.
struct ReportContext
{
    ReportParticulars particulars;
    // Of the page at hand: the report's document sets them from the
    // picture's setting.
    TemperatureScale scale;
    TemperatureRange range;
    Palette palette = Palette::Iron;
    QList<Measurement> measurements;   // those of every picture, first in each: the overview's columns
    QString creator;          // program and version, for the file's particulars
    QDateTime created;
    SeverityScheme scheme;    // the classes of the findings
    std::optional<ReportTrend> trend;   // where the pictures are frames of one sequence
    QList<PictureSetting> settings;   // one for each picture, in order
    bool sharedRange = false;         // --min/--max: one colour scale for all
    QImage logo;                      // of the company, on the front page
};

// The context of picture `index`'s page: its table and colour scale, and
// its setting alone in `settings`.
ReportContext PictureContext(const ReportContext &context, qsizetype index);

// The heading of the report: "Thermografie-Prüfbericht" unless given.
QString ReportTitle(const ReportParticulars &particulars);

// The content of the overview that opens a report of several pictures:
// the front (company, logo, client, report number), the particulars and
// one line for each picture, the hottest marked, and the signature line.
// `firstPages` holds each picture's first page number.
QList<ReportBlock> OverviewBlocks(const ReportContext &context, const QList<PictureFindings> &pictures,
                                  const QList<int> &firstPages);

// The content of a picture's pages, `context` the picture's own
// (PictureContext). `falseColour` may be null for counting the pages; a
// report of one picture has the front and the note on its page and the
// signature line below.
QList<ReportBlock> PicturePageBlocks(const ReportContext &context, const PictureFindings &picture,
                                     const QImage &falseColour, bool isFront);
