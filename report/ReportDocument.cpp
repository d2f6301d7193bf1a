#include "report/ReportDocument.h"

#include "analysis/GermanLocale.h"
#include "report/ReportPaper.h"
#include "report/ReportTable.h"
#include "model/Failure.h"

#include <QFileInfo>
#include <QPageSize>
#include <algorithm>

ReportDocument::ReportDocument(const QString &path, ReportContext context, QList<PictureFindings> pictures)
    : m_context(std::move(context)), m_pictures(std::move(pictures)), m_file(path)
{
    // The pages of the overview and of every picture are counted before the
    // first is drawn: the overview names the pictures' pages, every footer
    // the page count.
    const QRectF content = ReportPaper::content();
    int pages = 0;
    if (hasOverview())
        pages += PagesFilled(FlowBlocks(OverviewBlocks(m_context, m_pictures, QList<int>(m_pictures.size())), content));
    for (qsizetype i = 0; i < m_pictures.size(); ++i) {
        m_firstPages << pages + 1;
        pages += PagesFilled(FlowBlocks(pictureBlocks(i, QImage()), content));
    }
    m_pageCount = pages;

    m_file.begin();
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    m_writer->setPageSize(QPageSize(QPageSize::A4));
    m_writer->setPageOrientation(QPageLayout::Portrait);
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer->setResolution(ReportPaper::kDotsPerInch);
    m_writer->setTitle(ReportTitle(m_context.particulars));
    m_writer->setCreator(m_context.creator);
    if (!m_painter.begin(m_writer.get()))
        throw Failure(QStringLiteral("PDF-Datei kann nicht erzeugt werden"));
}

ReportDocument::~ReportDocument()
{
    if (m_painter.isActive())
        m_painter.end();
}

QList<ReportBlock> ReportDocument::pictureBlocks(qsizetype index, const QImage &falseColour) const
{
    return PicturePageBlocks(PictureContext(m_context, index), m_pictures[index], falseColour,
                             index == 0 && !hasOverview());
}

void ReportDocument::writeOverview()
{
    writePages(OverviewBlocks(m_context, m_pictures, m_firstPages), QStringLiteral("Übersicht"));
}

void ReportDocument::writePicture(qsizetype index, const QImage &falseColour)
{
    const QString role = m_pictures.size() > 1 ? QStringLiteral("Bild %1 von %2").arg(index + 1).arg(m_pictures.size())
                                               : QFileInfo(m_pictures[index].file).fileName();
    writePages(pictureBlocks(index, falseColour), role);
}

void ReportDocument::writePages(const QList<ReportBlock> &blocks, const QString &role)
{
    const QList<PlacedBlock> placed = FlowBlocks(blocks, ReportPaper::content());
    int page = -1;
    for (const PlacedBlock &place : placed) {
        while (page < place.page) {
            if (m_pagesWritten > 0)
                m_writer->newPage();
            ++m_pagesWritten;
            ++page;
            drawFrame(role);
        }
        m_painter.save();
        blocks[place.block].draw(m_painter, place.area, place.first, place.end);
        m_painter.restore();
    }
}

void ReportDocument::drawFrame(const QString &role)
{
    QPainter &painter = m_painter;
    painter.save();
    const QRectF header = ReportPaper::header();
    painter.setPen(ReportPaper::accent());
    painter.setFont(ReportPaper::font(14, true));
    painter.drawText(QRectF(header.left(), header.top(), header.width() * 0.7, ReportPaper::mm(7)),
                     int(Qt::AlignLeft | Qt::AlignVCenter), ReportTitle(m_context.particulars));
    painter.setPen(ReportPaper::muted());
    painter.setFont(ReportPaper::font(8.5));
    painter.drawText(QRectF(header.left(), header.top() + ReportPaper::mm(7.5), header.width() * 0.7, ReportPaper::mm(5)),
                     int(Qt::AlignLeft | Qt::AlignVCenter), m_context.particulars.site);
    // A long file name is set whole, smaller or wrapped.
    const FittedText roleText = FitText(role, header.width() * 0.3, 8.5, false, 6);
    DrawFitted(painter,
               QRectF(header.left() + header.width() * 0.7,
                      header.top() + std::max(0.0, (ReportPaper::mm(7) - roleText.height()) / 2), header.width() * 0.3,
                      roleText.height()),
               roleText, Qt::AlignRight);
    painter.fillRect(QRectF(header.left(), header.bottom(), header.width(), ReportPaper::mm(0.6)), ReportPaper::accent());

    const QRectF footer = ReportPaper::footer();
    painter.setPen(QPen(ReportPaper::rule(), ReportPaper::mm(0.2)));
    painter.drawLine(footer.topLeft(), footer.topRight());
    painter.setPen(ReportPaper::muted());
    painter.setFont(ReportPaper::font(7));
    const QRectF line = footer.adjusted(0, ReportPaper::mm(1), 0, 0);
    QStringList left{ReportTitle(m_context.particulars)};
    if (!m_context.particulars.number.isEmpty())
        left << QStringLiteral("Bericht Nr. %1").arg(m_context.particulars.number);
    left << GermanLocale().toString(m_context.created, QStringLiteral("dd.MM.yyyy"));
    painter.drawText(line, int(Qt::AlignLeft | Qt::AlignVCenter), left.join(QStringLiteral(" · ")));
    painter.drawText(line, int(Qt::AlignRight | Qt::AlignVCenter),
                     QStringLiteral("Seite %1 von %2").arg(m_pagesWritten).arg(m_pageCount));
    painter.restore();
}

void ReportDocument::commit(bool replace)
{
    if (!m_painter.end())
        throw Failure(QStringLiteral("PDF-Datei kann nicht geschrieben werden"));
    m_file.commit(replace);
}
