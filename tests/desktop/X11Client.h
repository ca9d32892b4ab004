#pragma once
// The test's own connection to the X server: it sees every ConfigureNotify of a window as the
// server sends it (nothing merged, nothing missed), reads a window's size without a tool in
// between, and sends the requests no command-line tool makes.

#include <QList>
#include <QSize>
#include <QString>

#include <xcb/xcb.h>

class X11Client {
public:
    explicit X11Client(const QString& display);
    ~X11Client();
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    bool isConnected() const { return m_connection != nullptr; }

    // From now on, every size the server reports for the window is kept, in order.
    void watch(quint32 window);
    // The sizes reported since watch(), as far as they have arrived.
    QList<QSize> reportedSizes();

    QSize size(quint32 window) const;

    // Whether some client holds the keyboard, as a window manager does while its menu is open.
    bool keyboardIsGrabbed() const;

    // Asks the window manager to start an interactive resize from the bottom-right corner, as a
    // program does when the user presses a resize grip of its own.
    void startResizeFromCorner(quint32 window, int rootX, int rootY) const;

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_watched = 0;
    QList<QSize> m_sizes;
};
