#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

// The preview beside the picture dialog's file list: a label with the
// picture's size, a small preview that reads "(Leer)" when empty, and a
// button that shows the picture at full size in a window "Vorschau".
class PicturePreviewPane : public QWidget
{
    Q_OBJECT

public:
    explicit PicturePreviewPane(QWidget *parent = nullptr);

    QString sizeText() const;
    QString previewText() const;
    QToolButton *fullSizeButton() const { return m_fullSize; }

    // How the pane reads a picture: the program installs its own loader so
    // that the preview shows what opening the file would show. Returns a
    // null image for anything that cannot be read.
    using PictureReader = std::function<QImage(const QString &path)>;
    static void setPictureReader(PictureReader reader);

public slots:
    void showFile(const QString &path);
    void showFullSize();

private:
    QLabel *m_sizeLabel;
    QLabel *m_preview;
    QToolButton *m_fullSize;
    QImage m_image;
};
