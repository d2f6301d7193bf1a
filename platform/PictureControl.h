#pragma once

#include "platform/Picture.h"
#include "platform/PictureTiles.h"

#include <QWidget>
#include <functional>

// The picture control of an image window: holds the loaded picture, takes
// its size on load (when both sides are positive), draws the whole picture
// scaled to its current size with nearest-neighbour sampling and reports
// presses, moves and releases in its own integer coordinates. Qt's implicit
// grab sends every move and the release after a press here, also from
// outside, with negative or too large coordinates.
class PictureControl : public QWidget
{
    Q_OBJECT

public:
    explicit PictureControl(QWidget *parent = nullptr);

    // Replaces the picture; the control takes the picture's size.
    void setPicture(Picture picture);
    const Picture &picture() const { return m_picture; }

    std::function<void(Qt::MouseButton button, int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseMove;
    std::function<void(Qt::MouseButton button, int x, int y)> onMouseUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Picture m_picture;
    PictureTiles m_tiles;   // the picture at the control's size
};
