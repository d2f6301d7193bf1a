/*
 * Runs the poppler command-line programs on a PDF and turns their output into text, font lines, a
 * page count, an image or words with boxes. One helper starts the program, waits and hands back
 * its standard output, and the other functions differ in their arguments and in how they parse
 * that. A failed check marks the test as failed but does not stop the caller, so the parsing has
 * to cope with empty output.
 */
#include "support/PdfFiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The standard output of a poppler program; fails the test when the
// program is missing or fails.
QByteArray Poppler(const QString &program, const QStringList &arguments)
{
    const QString found = QStandardPaths::findExecutable(program);
    // QVERIFY2 leaves its function with a bare return, which a function returning QByteArray
    // cannot contain, hence the lambda. It leaves just the lambda, so the test for an empty path
    // is repeated below.
    [&] { QVERIFY2(!found.isEmpty(), qPrintable(program + QStringLiteral(" fehlt: scripts/install-deps test"))); }();
    if (found.isEmpty())
        return QByteArray();
    QProcess process;
    process.start(found, arguments);
    // False after 60 seconds, and also when the program could not be started.
    const bool finished = process.waitForFinished(60000);
    const QByteArray out = process.readAllStandardOutput();
    [&] {
        QVERIFY2(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 qPrintable(program + u' ' + arguments.join(u' ') + QStringLiteral(": ")
                            + QString::fromUtf8(process.readAllStandardError())));
    }();
    return out;
}

} // namespace

QString PdfText(const QString &pdf, int page)
{
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // First and last page are the same number, which limits the output to that page.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The final "-" sends the text to standard output, where the helper reads it, instead of to a
    // file.
    return QString::fromUtf8(Poppler(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-")));
}

QString PdfDrawnText(const QString &pdf)
{
    return QString::fromUtf8(Poppler(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                      QStringLiteral("-")}));
}

QStringList PdfFonts(const QString &pdf)
{
    QStringList lines = QString::fromUtf8(Poppler(QStringLiteral("pdffonts"), {pdf})).split(u'\n', Qt::SkipEmptyParts);
    // With fewer than two lines, as after a failed run, this gives an empty list.
    return lines.mid(2);
}

int PdfPageCount(const QString &pdf)
{
    const QString info = QString::fromUtf8(Poppler(QStringLiteral("pdfinfo"), {pdf}));
    // MultilineOption lets ^ and $ match at each line, since the count stands in the middle of the
    // output. Without a match the result is -1, which no real count equals.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QImage PdfPage(const QString &pdf, int page, int dotsPerInch)
{
    // Removed with its contents on return; the picture has been read into memory by then.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // -singlefile keeps the page number out of the file name, so the result is exactly the prefix
    // plus ".png".
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    // A missing file loads as a null image, and converting that leaves it null.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QList<PdfWord> PdfWords(const QString &pdf, int page)
{
    const QString html = QString::fromUtf8(Poppler(QStringLiteral("pdftotext"),
                                                   {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                    QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                    QString::number(page), pdf, QStringLiteral("-")}));
    // [^<]* can take the whole word because a "<" within it arrives escaped as &lt;.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (QRegularExpressionMatchIterator it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString text = match.captured(5);
        // &amp; comes last: the escaped text "&amp;lt;" must become "&lt;", while replacing it
        // first would produce "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words << PdfWord{text, QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                                      QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()))};
    }
    return words;
}
