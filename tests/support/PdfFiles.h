#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

// A PDF read back as a user's tools read it, with the programs of Debian's
// poppler-utils. A program that is missing or fails fails the test.

// The text of a page (all pages for 0), laid out as on paper (pdftotext -layout).
QString PdfText(const QString &pdf, int page = 0);

// The text of all pages in the order it was drawn (pdftotext -raw): the
// lines of a wrapped cell follow each other.
QString PdfDrawnText(const QString &pdf);

// The font lines of pdffonts, without its two heading lines.
QStringList PdfFonts(const QString &pdf);

// How many pages the file has (pdfinfo).
int PdfPageCount(const QString &pdf);

// A page drawn at `dotsPerInch` (pdftoppm), null when it cannot be.
QImage PdfPage(const QString &pdf, int page, int dotsPerInch);

// A word of a page and where it lies, in points from the page's top left.
struct PdfWord
{
    QString text;
    QRectF box;
};

// The words of a page in reading order (pdftotext -bbox).
QList<PdfWord> PdfWords(const QString &pdf, int page);
