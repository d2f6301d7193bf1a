/*
 * Sets the tool tip timing of the whole application with two cooperating parts. The style answers
 * Qt's questions about the delays, and the application-wide event filter takes the resulting tool
 * tip events and shows the text itself. The filter notes the last mouse move and the last tip
 * shown, and from these it decides whether to show at once or wait on a timer.
 */
#include "platform/ToolTipTiming.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr int kRestDelay = 500;
constexpr int kShownFor = 2500;
constexpr int kFollowOnDelay = 50;

class ToolTipStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kRestDelay;
        // While this runs after a shown tip, Qt asks for the next tip after a
        // short pause instead of the full rest.
        if (hint == SH_ToolTip_FallAsleepDelay)
            return kShownFor;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Qt decides when a tip is due; this filter shows it for 2,500 ms, only
// while the program is active, and stretches Qt's short follow-on pause to
// 50 ms.
class ToolTipFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_sinceMove.start();
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
            QToolTip::hideText();
            return true;
        }
        const bool followOn = QToolTip::isVisible() || (m_lastShown.isValid() && m_lastShown.elapsed() < kShownFor);
        // Before the first recorded move the pointer counts as rested for 500 ms, so no wait is
        // added.
        const qint64 sinceMove = m_sinceMove.isValid() ? m_sinceMove.elapsed() : kRestDelay;
        if (followOn && sinceMove < kFollowOnDelay) {
            m_pending = widget;
            // A move 20 ms ago leaves 30 ms to wait. By then the widget may be gone or the pointer
            // elsewhere, hence the QPointer and the fresh position test.
            QTimer::singleShot(int(kFollowOnDelay - sinceMove), this, [this] {
                if (m_pending && m_pending->rect().contains(m_pending->mapFromGlobal(QCursor::pos())))
                    show(m_pending, QCursor::pos());
            });
            return true;
        }
        show(widget, static_cast<QHelpEvent *>(event)->globalPos());
        return true;
    }

private:
    // Climbs from the widget to the nearest ancestor with a text, no further than its window; if
    // none has one, a visible tip is hidden.
    void show(QWidget *widget, QPoint globalPos)
    {
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (!w->toolTip().isEmpty()) {
                QToolTip::showText(globalPos, w->toolTip(), w, QRect(), kShownFor);
                m_lastShown.start();
                return;
            }
            if (w->isWindow())
                break;
        }
        QToolTip::hideText();
    }

    QElapsedTimer m_sinceMove;
    QElapsedTimer m_lastShown;
    QPointer<QWidget> m_pending;
};

} // namespace

void InstallToolTipTiming(QApplication &app)
{
    // A second call would add another filter, so the application carries a mark.
    if (app.property("quendralToolTips").toBool())
        return;
    app.setProperty("quendralToolTips", true);
    app.setStyle(new ToolTipStyle);
    app.installEventFilter(new ToolTipFilter(&app));
}
