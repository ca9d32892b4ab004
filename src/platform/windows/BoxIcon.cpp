#include "platform/windows/BoxIcon.h"

#ifdef _WIN32
#include <QGuiApplication>

#include <windows.h>

#include <cmath>

QImage windowsBoxIcon(BoxIconKind kind, qreal devicePixelRatio)
{
    // Only the windows platform's boxes are the system's (an offscreen one keeps the program's).
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return {};
    // Straight from user32, not through the shell's stock icons (SHGetStockIconInfo): Wine 8
    // answers those with success and no icon, which QImage::fromHICON() reports as a failed
    // GetIconInfo().
    const auto shared = static_cast<HICON>(LoadImageW(nullptr, kind == BoxIconKind::Error ? IDI_ERROR : IDI_INFORMATION,
                                                      IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    if (!shared)
        return {};
    // A shared icon may be one loaded before at another size (Wine 8 hands back the first one,
    // whatever size is asked for): the box's size is a copy of its own, loaded anew from the
    // system's resource.
    const UINT dpi = UINT(std::lround(USER_DEFAULT_SCREEN_DPI * devicePixelRatio));
    const int size = GetSystemMetricsForDpi(SM_CXICON, dpi);
    const auto sized = static_cast<HICON>(CopyImage(shared, IMAGE_ICON, size, size, LR_COPYFROMRESOURCE));
    if (!sized)
        return {};
    QImage icon = QImage::fromHICON(sized);
    DestroyIcon(sized);
    icon.setDevicePixelRatio(qreal(size) / GetSystemMetricsForDpi(SM_CXICON, USER_DEFAULT_SCREEN_DPI));
    return icon;
}

#else

QImage windowsBoxIcon(BoxIconKind, qreal)
{
    return {};
}

#endif
