// On Windows the frame follows from the native window's styles and its screen's resolution:
// the system works it out for the asking, before the window is shown. (The toolkit's own
// figure, QWindow::frameMargins(), is only right once the window has been shown.)

#include "platform/ExpectedFrame.h"

#include <QWidget>

#include <windows.h>

#include <cmath>

void askForFrame(QWidget&) {}

QMargins expectedFrame(QWidget& window)
{
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT frame{0, 0, 0, 0};
    if (!AdjustWindowRectExForDpi(&frame, DWORD(GetWindowLongPtrW(handle, GWL_STYLE)), FALSE,
                                  DWORD(GetWindowLongPtrW(handle, GWL_EXSTYLE)), GetDpiForWindow(handle)))
        return {};
    // The system counts device pixels, the toolkit device-independent ones.
    const double ratio = window.devicePixelRatioF();
    const auto logical = [ratio](LONG pixels) { return int(std::lround(double(pixels) / ratio)); };
    return QMargins(logical(-frame.left), logical(-frame.top), logical(frame.right), logical(frame.bottom));
}
