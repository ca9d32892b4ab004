#include "platform/wayland/WaylandSettle.h"

#if __has_include(<wayland-client-core.h>) && __has_include(<qpa/qplatformnativeinterface.h>)
#include "platform/wayland/Wayland.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-core.h>

void settleWaylandConnection()
{
    if (!runsOnWayland())
        return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (display)
        wl_display_roundtrip(display);
}
#else
void settleWaylandConnection() {}
#endif
