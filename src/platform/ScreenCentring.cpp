#include "platform/ScreenCentring.h"

#include "platform/windows/WindowFrame.h"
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
    // The frame the X11 window manager announces, or the one Windows' styles give: the other
    // is empty.
    const QMargins margins = expectedFrame(window) + windowsFrame(window);
    const QSize frame = window.size().grownBy(margins);
    const QRect area = screen->geometry();
    const QRect workArea = screen->availableGeometry();
    const QPoint centred = area.topLeft() + QPoint((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2);
    // Inside the work area, off any panel, where the frame fits there; where it does not, from
    // the work area's top and left.
    const QPoint frameTopLeft(
        std::max(std::min(centred.x(), workArea.right() + 1 - frame.width()), workArea.left()),
        std::max(std::min(centred.y(), workArea.bottom() + 1 - frame.height()), workArea.top()));
    // The client area's place: the window manager puts it exactly there and its frame round it.
    window.setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), window.size()));
}
