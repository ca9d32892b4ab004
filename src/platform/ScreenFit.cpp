#include "platform/ScreenFit.h"

#include "platform/x11/ExpectedFrame.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <utility>

void whenRoomOnScreenKnown(QWidget& window, std::function<void(QSize)> then)
{
    whenFrameSaid(window, [window = QPointer<QWidget>(&window), then = std::move(then)](QMargins frame) {
        const QScreen* screen = !window ? nullptr
            : window->screen()          ? window->screen()
                                        : QGuiApplication::primaryScreen();
        if (!screen) {
            then({});
            return;
        }
        const double ratio = screen->devicePixelRatio();
        const QRect workArea = screen->availableGeometry();
        then(QSize(static_cast<int>(std::floor(workArea.width() * ratio)) - frame.left() - frame.right(),
                   static_cast<int>(std::floor(workArea.height() * ratio)) - frame.top() - frame.bottom()));
    });
}
