#include "platform/wayland/WaylandSettle.h"

#include <QtGlobal>

#if __has_include(<wayland-client-core.h>)
#include "platform/wayland/Wayland.h"

#include <QGuiApplication>
#include <wayland-client-core.h>

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QtGui/qguiapplication_platform.h>
#if QT_CONFIG(wayland)
#define MORVANE_WAYLAND_SETTLE
namespace {
wl_display* compositorConnection()
{
    const auto* wayland = qApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland ? wayland->display() : nullptr;
}
} // namespace
#endif
#elif __has_include(<qpa/qplatformnativeinterface.h>)
// Qt 6.4 tells the connection only through its private platform interface, which holds only
// within the release built against (the package depends on exactly that release).
#include <qpa/qplatformnativeinterface.h>
#define MORVANE_WAYLAND_SETTLE
namespace {
wl_display* compositorConnection()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}
} // namespace
#endif
#endif

#ifdef MORVANE_WAYLAND_SETTLE
void settleWaylandConnection()
{
    if (!runsOnWayland())
        return;
    if (wl_display* display = compositorConnection())
        wl_display_roundtrip(display);
}
#else
void settleWaylandConnection() {}
#endif
