#pragma once

#include <QImage>
#include <QWidget>

// A small picture control that is filled with one solid colour. Blank (the
// background shows) until the first fill creates its bitmap.
class Swatch : public QWidget
{
    Q_OBJECT

public:
    explicit Swatch(QWidget *parent = nullptr);

    void fill(QColor color);
    const QImage &bitmap() const { return m_bitmap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_bitmap;
};
