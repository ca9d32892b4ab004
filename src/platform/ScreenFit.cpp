#include "platform/ScreenFit.h"

#include "platform/x11/ExpectedFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

QSize roomOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const double ratio = screen->devicePixelRatio();
    const QMargins frame = awaitFrame(window);
    const QRect workArea = screen->availableGeometry();
    return QSize(static_cast<int>(std::floor(workArea.width() * ratio)) - frame.left() - frame.right(),
                 static_cast<int>(std::floor(workArea.height() * ratio)) - frame.top() - frame.bottom());
}
