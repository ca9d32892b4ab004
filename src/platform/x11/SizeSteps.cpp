#include "platform/x11/SizeSteps.h"

#include "platform/x11/X11.h"

#include <QWidget>

void stepFromMinimumSize(QWidget& window)
{
#if __has_include(<xcb/xcb.h>)
    // Once high-DPI scaling is active at any scale but 1, the toolkit (Qt 6.4) publishes an
    // increment of one pixel where none is set (QPlatformWindow::windowSizeIncrement), and with it
    // the base size as the widget holds it unset, -1 x -1 (QXcbWindow::propagateSizeHints). A
    // window manager that counts the steps from that base (fluxbox) sizes the window 65535 x 65535.
    // The toolkit hands a base size to the native window only once that exists.
    if (x11Connection())
        window.setBaseSize(window.minimumSize());
#else
    (void)window;
#endif
}
