/*
 * Reads the chosen file into one image and shows it twice: scaled to the small preview, and
 * unscaled in a modal dialog. showFile() calls a reader function shared by every pane and keeps
 * the result in m_image. That image decides whether the button is enabled and whether
 * showFullSize() opens anything, so the dialog shows what is already in memory and does not read
 * the file again.
 */
#include "platform/PicturePreviewPane.h"

#include "platform/Hint.h"

#include <QDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QSize kPreviewSize(150, 150);

QImage ReadWithToolkit(const QString &path)
{
    QImageReader reader(path);
    return reader.read();
}

PicturePreviewPane::PictureReader &Reader()
{
    static PicturePreviewPane::PictureReader reader = ReadWithToolkit;
    return reader;
}

} // namespace

void PicturePreviewPane::setPictureReader(PictureReader reader)
{
    // An empty std::function would throw when showFile() calls it, so it stands for a return to
    // the toolkit's reader.
    Reader() = reader ? std::move(reader) : PictureReader(ReadWithToolkit);
}

PicturePreviewPane::PicturePreviewPane(QWidget *parent)
    : QWidget(parent)
    , m_sizeLabel(new QLabel(QStringLiteral("Bild:"), this))
    , m_preview(new QLabel(QStringLiteral("(Leer)"), this))
    , m_fullSize(new QToolButton(this))
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(m_sizeLabel, 1);
    top->addWidget(m_fullSize);
    layout->addLayout(top);
    m_preview->setFixedSize(kPreviewSize);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_preview);
    layout->addStretch(1);
    m_fullSize->setText(QStringLiteral("…"));
    m_fullSize->setEnabled(false);
    SetHint(m_fullSize, QStringLiteral("Vorschau"));
    connect(m_fullSize, &QToolButton::clicked, this, &PicturePreviewPane::showFullSize);
}

QString PicturePreviewPane::sizeText() const
{
    return m_sizeLabel->text();
}

QString PicturePreviewPane::previewText() const
{
    return m_preview->text();
}

void PicturePreviewPane::showFile(const QString &path)
{
    // Dropped first, so that a path which is no regular file, such as a folder, ends in the empty
    // state below instead of keeping the previous picture.
    m_image = QImage();
    if (QFileInfo(path).isFile())
        m_image = Reader()(path);
    m_fullSize->setEnabled(!m_image.isNull());
    if (m_image.isNull()) {
        m_sizeLabel->setText(QStringLiteral("Bild:"));
        m_preview->setPixmap(QPixmap());
        m_preview->setText(QStringLiteral("(Leer)"));
        return;
    }
    m_sizeLabel->setText(QString::asprintf(" (%dx%d)", m_image.width(), m_image.height()));
    // The longer side becomes 150: 600 x 300 shows as 150 x 75, and a small 50 x 50 picture is
    // enlarged to 150 x 150. Setting a pixmap clears the label's text.
    m_preview->setPixmap(QPixmap::fromImage(
        m_image.scaled(kPreviewSize, Qt::KeepAspectRatio, Qt::FastTransformation)));
}

void PicturePreviewPane::showFullSize()
{
    if (m_image.isNull())
        return;
    QDialog window(this);
    window.setWindowTitle(QStringLiteral("Vorschau"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(&window);
    auto *label = new QLabel(scroll);
    label->setPixmap(QPixmap::fromImage(m_image));
    scroll->setWidget(label);
    layout->addWidget(scroll);
    // Each side is bounded by itself: a picture of 3000 x 500 opens a window of 1028 x 504 and is
    // scrolled sideways.
    window.resize(m_image.size().boundedTo(QSize(1024, 768)) + QSize(4, 4));
    // QDialog closes on Escape by itself.
    window.exec();
}
