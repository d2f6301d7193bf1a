#pragma once

#include <QImage>
#include <QWidget>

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

public slots:
    void showFile(const QString &path);
    void showFullSize();

private:
    QLabel *m_sizeLabel;
    QLabel *m_preview;
    QToolButton *m_fullSize;
    QImage m_image;
};
