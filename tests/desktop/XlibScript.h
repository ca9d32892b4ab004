#pragma once
// The small X clients the desktop tests run with python3 -c: Xlib through ctypes, the display
// opened as d, the module as x.

#include <QString>

inline QString xlibScript(const char* body)
{
    return QStringLiteral(R"(
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.restype = ctypes.c_ulong
d = ctypes.c_void_p(x.XOpenDisplay(None))
)") + QString::fromLatin1(body);
}
