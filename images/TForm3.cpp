/*
 * Builds an image window, a picture in a scroll area in an MDI child, and passes its events on.
 * The picture's mouse callbacks go through the Image1Mouse methods to one set of handlers that all
 * image windows share. A window starts with a fixed frame and no scroll bars; makeSizeable lifts
 * both.
 */
#include "images/TForm3.h"

#include "images/ImageFocus.h"
#include "platform/FailureGuard.h"
#include "platform/PictureControl.h"
#include "platform/Rounding.h"

#include <QScrollArea>
#include <QScrollBar>
#include <utility>

bool ProbeActive = false;

namespace {

ImageWindowHandlers g_handlers;

template <class Handler, class... Arguments>
void Run(const Handler &handler, Arguments &&...arguments)
{
    // Calling an empty std::function would throw, so an unset handler is skipped.
    if (handler)
        handler(std::forward<Arguments>(arguments)...);
}

} // namespace

TForm3::TForm3(QWidget *parent)
    : QMdiSubWindow(parent)
    , Image1(new PictureControl)
    , m_scrollBox(new QScrollArea)
{
    // Closing must not free the window: the image list still links to it until CloseImage has
    // unlinked it and deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A child window without a window menu: no title-bar buttons.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCaption(QStringLiteral("Bild"));

    m_scrollBox->setFrameShape(QFrame::NoFrame);
    // A resizable widget would be stretched to the viewport, and OpenImage takes the picture's own
    // width and height as the bitmap size.
    m_scrollBox->setWidgetResizable(false);
    m_scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollBox->setBackgroundRole(QPalette::Window);
    Image1->setGeometry(0, 0, kClientWidth, kClientHeight);
    m_scrollBox->setWidget(Image1);
    setWidget(m_scrollBox);
    setAutoScroll(false);

    Image1->onMouseDown = [this](Qt::MouseButton b, int x, int y) { Image1MouseDown(b, x, y); };
    Image1->onMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->onMouseUp = [this](Qt::MouseButton b, int x, int y) { Image1MouseUp(b, x, y); };

    // Fixed frame: the client area has its designed size until a load.
    ensurePolished();
    // The frame is added because the size set here is the outer one: margins of 4 left, right and
    // bottom and 24 on top give 112 x 340.
    setFixedSize(QSize(kClientWidth, kClientHeight) + frameExtent());
    RunGuarded([this] { FormCreate(); });
}

TForm3::~TForm3()
{
    // QMdiSubWindow's destructor reports one more change of activation when
    // the window was active, and by then this part of the object is gone.
    ImageFocus::forget(this);
}

void TForm3::FormCreate()
{
    Next = nullptr;
    GrayOnly = false;
    ColorCount = 0;
}

void TForm3::setHandlers(ImageWindowHandlers handlers)
{
    g_handlers = std::move(handlers);
}

void TForm3::FormActivate()
{
    Run(g_handlers.FormActivate, *this);
}

void TForm3::FormDeactivate()
{
    Run(g_handlers.FormDeactivate, *this);
}

void TForm3::Pholen(int32_t x, int32_t y)
{
    Run(g_handlers.Pholen, *this, x, y);
}

void TForm3::Image1MouseDown(Qt::MouseButton button, int x, int y)
{
    Run(g_handlers.Image1MouseDown, *this, button, x, y);
}

void TForm3::Image1MouseMove(int x, int y)
{
    Run(g_handlers.Image1MouseMove, *this, x, y);
}

void TForm3::Image1MouseUp(Qt::MouseButton button, int x, int y)
{
    Run(g_handlers.Image1MouseUp, *this, button, x, y);
}

void TForm3::makeSizeable()
{
    // A later load into the same window stops here, since its limits are already lifted.
    if (m_sizeable)
        return;
    m_sizeable = true;
    // setFixedSize set both the minimum and the maximum, so both have to be reset.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setAutoScroll(true);
}

void TForm3::setAutoScroll(bool on)
{
    m_autoScroll = on;
    const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    m_scrollBox->setHorizontalScrollBarPolicy(policy);
    m_scrollBox->setVerticalScrollBarPolicy(policy);
}

QSize TForm3::frameExtent() const
{
    const QMargins margins = contentsMargins();
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QString ZoomText(double zoom)
{
    // Ties go to the even number: 62.5 gives "62 %", 63.5 gives "64 %".
    return QString::number(RoundHalfEven(static_cast<long double>(zoom))) + QStringLiteral(" %");
}
