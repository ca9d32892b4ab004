#include "platform/Platform.h"

#include "platform/ScreenCentring.h"
#include "platform/ToolkitStart.h"
#include "platform/wayland/WaylandSettle.h"
#include "platform/wayland/WaylandSizeHold.h"
#include "platform/windows/TaskbarEntry.h"
#include "platform/x11/ClientSizeHold.h"
#include "platform/x11/CursorPreload.h"
#include "platform/x11/DesktopHints.h"
#include "platform/x11/DisplayLoss.h"
#include "platform/x11/ExpectedFrame.h"
#include "platform/x11/SizeSteps.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QWidget>

std::unique_ptr<QApplication> startPlatform(int& argc, char** argv)
{
    auto toolkit = startToolkit(argc, argv);
    endOnDisplayLoss(lineOnError(Texts::DisplayLost));
    return toolkit;
}

void setUpNativeWindow(QWidget& window)
{
    // After the toolkit's own hints, which it writes when it creates the native window.
    publishFixedBorder(window);
    stepFromMinimumSize(window);
    // Its size is taken before the window manager is asked for the frame: working the frame out,
    // a window manager may give the window the size of a state its rules start it in (openbox).
    holdClientSize(window);
    // As soon as the border is known, so that the window manager works the frame out while the
    // controls are being built.
    askForFrame(window);
    publishIconName(window);
    holdClientSizeOnWayland(window);
    ownByTaskbarEntry(window);
}

void placeBeforeMapping(QWidget& window)
{
    centreOnScreen(window);
}

void whileMapping(QWidget& window)
{
    preloadControlCursors(window);
}

void endPlatform(std::unique_ptr<QApplication> toolkit)
{
    endTaskbarEntry();
    if (toolkit)
        settleWaylandConnection(); // the last call before the toolkit goes
    toolkit.reset();
}
