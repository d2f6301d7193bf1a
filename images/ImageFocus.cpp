/*
 * Turns Qt's activation and focus signals into FormActivate and FormDeactivate calls on image
 * windows. Three signals lead to update, which works out the focused window afresh and acts only
 * when it has changed, so several signals for one change bring one pair of calls.
 */
#include "images/ImageFocus.h"

#include "images/TForm3.h"
#include "platform/FailureGuard.h"

#include <QApplication>
#include <QMdiArea>
#include <QWindow>

namespace {
ImageFocus *g_instance = nullptr;
}

ImageFocus::ImageFocus(QMdiArea *area)
    : QObject(area)
    , m_area(area)
{
    g_instance = this;
    connect(area, &QMdiArea::subWindowActivated, this, &ImageFocus::update);
    connect(qApp, &QApplication::focusChanged, this, &ImageFocus::update);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ImageFocus::update);
}

ImageFocus::~ImageFocus()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void ImageFocus::forget(TForm3 *window)
{
    if (g_instance && g_instance->m_focused == window)
        g_instance->m_focused = nullptr;
}

void ImageFocus::update()
{
    TForm3 *now = nullptr;
    if (QApplication::activeWindow() == m_area->window())
        now = qobject_cast<TForm3 *>(m_area->activeSubWindow());
    if (now == m_focused)
        return;
    TForm3 *previous = m_focused;
    // Stored before the handlers run, so an update they set off compares with the new window.
    m_focused = now;
    if (previous)
        RunGuarded([previous] { previous->FormDeactivate(); });
    if (now)
        RunGuarded([now] { now->FormActivate(); });
}
