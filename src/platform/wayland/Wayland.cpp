#include "platform/wayland/Wayland.h"

#include <QGuiApplication>

bool runsOnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
