#pragma once

#include "measurements/PictureFindings.h"
#include "report/ReportPages.h"
#include "formats/StreamedFile.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

// An inspection report as an A4 PDF: an overview when it shows several
// pictures, then each picture's pages in order. The pages are written as
// they come, so a report holds no more than the page at hand; the file
// takes its target's place only at commit(). Needs a QGuiApplication for fonts.
class ReportDocument
{
public:
    // Plans the pages and opens the file; throws Failure.
    ReportDocument(const QString &path, ReportContext context, QList<PictureFindings> pictures);
    ~ReportDocument();

    bool hasOverview() const { return m_pictures.size() > 1; }

    // First the overview, when there is one, then every picture in order;
    // `falseColour` is the picture in the report's colours (FalseColourImage).
    void writeOverview();
    void writePicture(qsizetype index, const QImage &falseColour);
    // Replaces an existing target only with `replace`. Throws Failure; the
    // target is then left as it was.
    void commit(bool replace);

private:
    void writePages(const QList<ReportBlock> &blocks, const QString &role);
    void drawFrame(const QString &role);
    QList<ReportBlock> pictureBlocks(qsizetype index, const QImage &falseColour) const;

    ReportContext m_context;
    QList<PictureFindings> m_pictures;
    QList<int> m_firstPages;   // of each picture, counted from 1
    int m_pageCount = 0;
    int m_pagesWritten = 0;
    StreamedFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
};
