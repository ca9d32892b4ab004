#include "platform/ScreenCentring.h"

#include "platform/windows/WindowFrame.h"
#include "platform/x11/ExpectedFrame.h"
#include "platform/x11/FramedPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint centredFrameTopLeft(const QRect& screen, const QRect& workArea, QSize frame)
{
    const auto onAxis = [](int screenStart, int screenLength, int areaStart, int areaLength, int length) {
        const int centred = screenStart + (screenLength - length) / 2;
        // Inside the work area where it fits; its start edge wins where it does not.
        return std::max(std::min(centred, areaStart + areaLength - length), areaStart);
    };
    return {onAxis(screen.x(), screen.width(), workArea.x(), workArea.width(), frame.width()),
            onAxis(screen.y(), screen.height(), workArea.y(), workArea.height(), frame.height())};
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The X11 window manager tells the frame in its own pixels; the toolkit's are larger by the
    // scale, and what rounding leaves is made exact once the window is framed. Windows' styles
    // give the other frame; one of the two is empty.
    const std::optional<QMargins> said = knownFrame(window);
    const QMargins margins = (said ? *said / screen->devicePixelRatio() : QMargins()) + windowsFrame(window);
    const QPoint frameTopLeft =
        centredFrameTopLeft(screen->geometry(), screen->availableGeometry(), window.size().grownBy(margins));
    // The client area's place: the window manager puts it exactly there and its frame round it.
    window.setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), window.size()));
    placeOnceFramed(window);
}
