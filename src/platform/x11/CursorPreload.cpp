#include "platform/x11/CursorPreload.h"

#include "platform/x11/X11.h"

#include <QCursor>
#include <QList>
#include <QWidget>

#if __has_include(<xcb/xcb.h>)
#include <cstdlib>

namespace {

// With a window manager the map request is redirected to it: until it maps the window, the
// window is not viewable and nothing set on it shows.
bool awaitsMapping(xcb_connection_t* connection, const QWidget& window)
{
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window.winId())), nullptr);
    const bool unmapped = attributes && attributes->map_state != XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return unmapped;
}

// The shapes come from the theme; a bitmap cursor is made from its own pixels, with nothing to read.
QList<Qt::CursorShape> controlShapes(const QWidget& window)
{
    QList<Qt::CursorShape> shapes;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->testAttribute(Qt::WA_SetCursor))
            continue;
        const Qt::CursorShape shape = control->cursor().shape();
        if (shape != Qt::BitmapCursor && !shapes.contains(shape))
            shapes << shape;
    }
    return shapes;
}

} // namespace

void preloadControlCursors(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !awaitsMapping(connection, window))
        return;
    const QList<Qt::CursorShape> shapes = controlShapes(window);
    if (shapes.isEmpty())
        return;
    // Through the widget, so that the toolkit puts back on the native window exactly the cursor
    // it would show there anyway.
    const bool ownCursor = window.testAttribute(Qt::WA_SetCursor);
    const QCursor previous = window.cursor();
    for (const Qt::CursorShape shape : shapes)
        window.setCursor(shape);
    if (ownCursor) {
        window.setCursor(previous);
    } else {
        window.unsetCursor();
        window.setAttribute(Qt::WA_SetCursor, false); // which a window's unsetCursor keeps
    }
}

#else

void preloadControlCursors(QWidget&) {}

#endif
