#pragma once

#include "model/Picture.h"
#include "platform/PictureTiles.h"

#include <QWidget>
#include <functional>

// The picture control of an image window: holds the loaded picture, takes
// its size on load (when both sides are positive), draws the whole picture
// scaled to the size it is shown at, each pixel one picture pixel, and reports
// presses, moves and releases in its own integer coordinates. Qt's implicit
// grab sends every move and the release after a press here, also from
// outside, with negative or too large coordinates.
class PictureControl : public QWidget
{
    Q_OBJECT

public:
    explicit PictureControl(QWidget *parent = nullptr);

    // Replaces the picture; the control takes the picture's size and shows
    // it pixel for pixel.
    void setPicture(Picture picture);
    const Picture &picture() const { return m_picture; }

    // Shows the picture at `size`: control pixel (i, j) shows picture pixel
    // (toSource(i), toSource(j)), clamped to the picture. The rule stays
    // until the next call or picture; a plain resize keeps it.
    void showScaled(QSize size, ShownToSource toSource);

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
    ShownToSource m_toSource;
    PictureTiles m_tiles;           // the picture at the control's size
    bool m_tilesCurrent = false;    // whether the tiles are of this picture, size and rule
};
