/*
 * Tells an X11 window manager which frame parts and functions a window gets, by writing a window
 * property over Qt's own xcb connection. It acts only for a top-level window on the xcb platform
 * and returns quietly when the connection or the atom is not to be had.
 */
#include "platform/WindowFrameHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <array>

#ifdef QUENDRAL_HAVE_XCB
#include <xcb/xcb.h>
#include <cstdlib>
#include <cstring>
#endif

#ifdef QUENDRAL_HAVE_XCB
namespace {

// The layout of _MOTIF_WM_HINTS: flags, functions, decorations, input mode,
// status; each a 32-bit item.
constexpr quint32 kHintsFunctions = 1u << 0;
constexpr quint32 kHintsDecorations = 1u << 1;
constexpr quint32 kFunctionMove = 1u << 2;
constexpr quint32 kDecorationBorder = 1u << 1;
constexpr quint32 kDecorationTitle = 1u << 3;

// Waits for the server's reply, which the caller must free; a failed request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

} // namespace
#endif

void RequestTitleOnlyFrame(QWidget *window)
{
#ifdef QUENDRAL_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->isWindow())
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t hintsAtom = Atom(connection, "_MOTIF_WM_HINTS");
    if (hintsAtom == XCB_ATOM_NONE)
        return;
    // The items come to 1 | 2 = 3, 4, and 2 | 8 = 10; the last two stay 0, as no flag announces
    // them.
    const std::array<quint32, 5> hints = {kHintsFunctions | kHintsDecorations, kFunctionMove,
                                          kDecorationBorder | kDecorationTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), hintsAtom, hintsAtom,
                        32, uint32_t(hints.size()), hints.data());
    // xcb queues requests, so the flush sends the property now.
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}
