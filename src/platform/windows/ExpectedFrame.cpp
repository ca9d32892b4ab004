// On Windows the window's frame follows from its styles, which the toolkit sets when it makes
// the native window: it knows the frame before the window is shown, and nothing need be asked.

#include "platform/ExpectedFrame.h"

#include <QWidget>
#include <QWindow>

void askForFrame(QWidget&) {}

QMargins expectedFrame(QWidget& window)
{
    window.winId();
    return window.windowHandle()->frameMargins();
}
