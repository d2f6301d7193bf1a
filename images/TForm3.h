#pragma once

#include <QMdiSubWindow>
#include <functional>

class PictureControl;
class QScrollArea;
class TForm3;

// The work behind an image window's handlers lies in the folders above this
// one: the probe (inspect/) and the settings window that shows the window
// and what the probe reads (app/). The program hands it in once, when it
// creates its windows; until then the handlers do nothing.
struct ImageWindowHandlers
{
    std::function<void(TForm3 &)> FormActivate;
    std::function<void(TForm3 &)> FormDeactivate;
    std::function<void(TForm3 &, int32_t x, int32_t y)> Pholen;
    std::function<void(TForm3 &, Qt::MouseButton button, int x, int y)> Image1MouseDown;
    std::function<void(TForm3 &, int x, int y)> Image1MouseMove;
    std::function<void(TForm3 &, Qt::MouseButton button, int x, int y)> Image1MouseUp;
};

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

    // Every image window's handlers other than FormCreate run what was set here.
    static void setHandlers(ImageWindowHandlers handlers);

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
