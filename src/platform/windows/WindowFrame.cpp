#include "platform/windows/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef _WIN32
#include <windows.h>

#include <cmath>

// The system works the frame out for the asking. (The toolkit's own figure, QWindow's
// frameMargins(), is right only once the window has been shown: before, it lacks the sizing
// border.)
QMargins windowsFrame(QWidget& window)
{
    // Only the windows platform's windows are the system's (an offscreen one's id is no handle).
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return {};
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

#else

QMargins windowsFrame(QWidget&)
{
    return {};
}

#endif
