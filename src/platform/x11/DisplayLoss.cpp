#include "platform/x11/DisplayLoss.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

#if __has_include(<xcb/xcb.h>) && __has_include(<X11/Xlib.h>)
#include "platform/x11/X11.h"

#include <X11/Xlib.h>
#define MORVANE_X11
#endif

namespace {

// Made before it is needed: nothing is built once the display is gone.
QByteArray lostLine;

[[noreturn]] void endAtOnce()
{
    std::fputs(lostLine.constData(), stderr);
    std::_Exit(EXIT_FAILURE);
}

// The program itself ends only by returning from main after the toolkit is gone; an exit()
// while the toolkit still exists is the toolkit giving up on its display.
void onExit()
{
    if (QCoreApplication::instance())
        endAtOnce();
}

#ifdef MORVANE_X11
xcb_connection_t* connection = nullptr;
QtMessageHandler passOn = nullptr;

void quietOnceDisplayIsGone(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!xcb_connection_has_error(connection))
        passOn(type, context, message);
}

// Xlib's own handler prints two lines of its own and then exits.
int onXlibConnectionLost(Display*)
{
    endAtOnce();
}
#endif

} // namespace

void endOnDisplayLoss(QByteArray line)
{
    lostLine = std::move(line);
    std::atexit(onExit);
#ifdef MORVANE_X11
    // The offscreen platform answers for X11 too, without a connection.
    connection = x11Connection();
    if (!connection)
        return;
    passOn = qInstallMessageHandler(quietOnceDisplayIsGone);
    XSetIOErrorHandler(onXlibConnectionLost);
#endif
}
