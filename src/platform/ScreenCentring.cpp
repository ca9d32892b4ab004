#include "platform/ScreenCentring.h"

#include "platform/x11/ExpectedFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins margins = expectedFrame(window);
    const QSize frame = window.size().grownBy(margins);
    const QRect area = screen->geometry();
    const QRect workArea = screen->availableGeometry();
    const QPoint centred = area.topLeft() + QPoint((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2);
    const QPoint frameTopLeft(std::max(centred.x(), workArea.left()), std::max(centred.y(), workArea.top()));
    // The client area's place: the window manager puts it exactly there and its frame round it.
    window.setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), window.size()));
}
