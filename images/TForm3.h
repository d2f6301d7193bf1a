#pragma once

#include <QMdiSubWindow>

class PictureControl;
class QScrollArea;

// An image window: one per open bitmap, a child window of the main
// window's client area.
class TForm3 : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    static constexpr int kClientWidth = 104;
    static constexpr int kClientHeight = 312;

    PictureControl *Image1;
    TForm3 *Next = nullptr;
    double Zoom = 0;
    int32_t BitmapWidth = 0;
    int32_t BitmapHeight = 0;
    int32_t ColorCount = 0;
    bool GrayOnly = false;
    int32_t Tag = 0;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // Fixed frame until a load, then sizeable; a frame turning sizeable
    // switches scrolling on.
    bool isSizeable() const { return m_sizeable; }
    void makeSizeable();
    bool AutoScroll() const { return m_autoScroll; }
    void setAutoScroll(bool on);

    // The frame the toolkit draws around the client area (title bar included).
    QSize frameExtent() const;
    QScrollArea *scrollBox() const { return m_scrollBox; }

    // The handlers that reach the other windows are defined in app/
    // (ImageHandlers.cpp, InspectHandlers.cpp), the probe's mouse handlers
    // in inspect/Probe.cpp.
    void FormCreate();
    void FormActivate();
    void FormDeactivate();
    void Pholen(int32_t x, int32_t y);
    void Image1MouseDown(Qt::MouseButton button, int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(Qt::MouseButton button, int x, int y);

private:
    QScrollArea *m_scrollBox;
    bool m_sizeable = false;
    bool m_autoScroll = false;
};

// "100 %": the zoom rounded half to even, a blank and a percent sign.
QString ZoomText(double zoom);

// Set while the left button went down on a picture and has not been released.
extern bool ProbeActive;
